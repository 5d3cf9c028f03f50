import { useEffect } from 'react';

export const TOAST_MS = 4500;

/** The status toast: it ends 4500 ms after its text last changed. */
export function StatusToast({ text, onExpire }: { text: string | null; onExpire: (text: string) => void }) {
  useEffect(() => {
    if (text === null) return;
    const timer = window.setTimeout(() => onExpire(text), TOAST_MS);
    return () => window.clearTimeout(timer);
  }, [text, onExpire]);

  return (
    <div className="toast-region" role="status" aria-live="polite">
      {text !== null && <div className="toast">{text}</div>}
    </div>
  );
}

export function LaunchErrorBanner({ message, onDismiss }: { message: string | null; onDismiss: () => void }) {
  if (message === null) return null;
  return (
    <div className="launch-error" role="alert">
      <span>{message}</span>
      <button type="button" className="icon-button" aria-label="Dismiss launch error" onClick={onDismiss}>
        ×
      </button>
    </div>
  );
}
