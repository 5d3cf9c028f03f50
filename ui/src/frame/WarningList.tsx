// A collapsed list of the warnings of a scan, under a summary line.

export function WarningList({ summary, warnings }: { summary: string; warnings: readonly string[] }) {
  if (warnings.length === 0) return null;
  return (
    <details className="picker-warnings">
      <summary>{summary}</summary>
      <ul>
        {warnings.map((warning, index) => (
          <li key={index}>{warning}</li>
        ))}
      </ul>
    </details>
  );
}
