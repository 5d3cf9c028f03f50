// A dialog's error line: the failure message, announced as it appears; nothing without one.

export function ErrorLine({ message }: { message: string | null }) {
  if (message === null) return null;
  return (
    <p className="error-line" role="alert">
      {message}
    </p>
  );
}
