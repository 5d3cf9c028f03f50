import { useEffect } from 'react';

export const TOAST_MS = 4500;

export const RECEIVED_TOAST =
  'Workspace received from browser. Finish or close the current workspace dialog to review it.';

interface ToastsProps {
  /** The status toast: it ends 4500 ms after its text last changed. */
  text: string | null;
  /** Whether a received workspace waits for the open dialog to finish. */
  waiting: boolean;
  onExpire: (text: string) => void;
}

export function Toasts({ text, waiting, onExpire }: ToastsProps) {
  useEffect(() => {
    if (text === null) return;
    const timer = window.setTimeout(() => onExpire(text), TOAST_MS);
    return () => window.clearTimeout(timer);
  }, [text, onExpire]);

  return (
    <div className="toast-region" role="status" aria-live="polite">
      {waiting && <div className="toast">{RECEIVED_TOAST}</div>}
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
