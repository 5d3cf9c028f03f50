import { useEffect, useRef } from 'react';
import { returnFocus } from './focus-fallback';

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

interface LaunchErrorBannerProps {
  message: string | null;
  /**
   * A dialog is open: the banner waits until it closes, so it never covers the dialog's buttons.
   * A launch from the details dialog shows its failure in the dialog's own error line meanwhile.
   */
  held: boolean;
  onDismiss: () => void;
}

export function LaunchErrorBanner({ message, held, onDismiss }: LaunchErrorBannerProps) {
  // Where the focus came from before it entered the banner: dismissing returns it there.
  const cameFrom = useRef<HTMLElement | null>(null);
  if (message === null || held) return null;
  return (
    <div
      className="launch-error"
      role="alert"
      onFocus={(event) => {
        const from = event.relatedTarget;
        if (from instanceof HTMLElement && !event.currentTarget.contains(from)) cameFrom.current = from;
      }}
    >
      <span>{message}</span>
      <button
        type="button"
        className="icon-button"
        aria-label="Dismiss launch error"
        onClick={() => {
          returnFocus([cameFrom.current]);
          cameFrom.current = null;
          onDismiss();
        }}
      >
        ×
      </button>
    </div>
  );
}
