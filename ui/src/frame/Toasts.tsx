import { useEffect, useLayoutEffect, useRef } from 'react';
import { returnFocus } from './focus-fallback';

export const TOAST_MS = 4500;

export const RECEIVED_TOAST = 'Workspace received from browser. Finish or close the current workspace dialog to review it.';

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

/** The room the banner takes at the bottom of the window, which open dialogs leave free. */
const BANNER_ROOM = '--banner-room';
const BANNER_BOTTOM = 80;
const BANNER_GAP = 12;

export function LaunchErrorBanner({ message, onDismiss }: { message: string | null; onDismiss: () => void }) {
  const banner = useRef<HTMLDivElement>(null);
  // Where the focus came from before it entered the banner: dismissing returns it there.
  const cameFrom = useRef<HTMLElement | null>(null);

  // The banner is drawn above the dialogs; they are laid out above it so that it never covers
  // their buttons.
  useLayoutEffect(() => {
    const element = banner.current;
    if (!element) return;
    const root = document.documentElement.style;
    const measure = () => root.setProperty(BANNER_ROOM, `${BANNER_BOTTOM + element.offsetHeight + BANNER_GAP}px`);
    measure();
    const observer = new ResizeObserver(measure);
    observer.observe(element);
    return () => {
      observer.disconnect();
      root.removeProperty(BANNER_ROOM);
    };
  }, [message]);

  if (message === null) return null;
  return (
    <div
      ref={banner}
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
