import { CircleAlert, CircleCheck, Info } from 'lucide-react';
import type { LaunchResult } from '../model/workspace';
import { launchSummary } from './launch-summary';

/** What the last launch reported, one line per resource with its note below; collapsed until opened. */
export function ActivityReport({ results }: { results: LaunchResult[] }) {
  return (
    <details className="activity-report">
      <summary>
        <span className="activity-summary">{launchSummary(results)}</span>
        <span className="activity-label">Activity</span>
      </summary>
      <p className="activity-note">Accepted requests do not verify that applications finished starting.</p>
      <ul className="activity-lines">
        {results.map((result, index) => (
          <li key={index} className={result.error === null ? 'is-accepted' : 'is-failed'}>
            {result.error === null ? <CircleCheck size={14} aria-hidden="true" /> : <CircleAlert size={14} aria-hidden="true" />}
            <span className="activity-resource">{result.resource}</span>
            <span className="activity-outcome">{result.error ?? 'Open request accepted'}</span>
            {result.note !== undefined && (
              <span className="activity-line-note">
                <Info size={13} aria-hidden="true" />
                {result.note}
              </span>
            )}
          </li>
        ))}
      </ul>
    </details>
  );
}
