// The details dialog's window layout: whether one is saved and when it was captured, its picture
// with the list of its windows, and the actions on it: capture, drop, the option to move windows
// already open, and closing the workspace's windows. Capturing and closing need the window system;
// when it is out of reach they are disabled with the reason beside them, the rest still works.

import { useId, useState } from 'react';
import type { ReactNode } from 'react';
import { capturedLabel } from '../lib/dates';
import { failureMessage } from '../lib/failure';
import { hasSavedLayout, readWindowLayout, withoutWindowLayout } from '../model/window-layout';
import type { CloseOutcome, WindowLayout } from '../model/window-layout';
import type { Workspace } from '../model/workspace';
import { CloseReport } from './CloseReport';
import { LayoutPicture } from './LayoutPicture';
import { windowLine } from './layout-texts';
import { useLayoutSupport } from './use-layout-support';
import { closeWorkspaceWindows } from './window-layouts-api';

export type LayoutAction = 'capture' | 'drop' | 'move-option' | 'close-windows';

interface WindowLayoutSectionProps {
  workspace: Workspace;
  desktop: boolean;
  /** A received workspace is shown for review: its layout can be seen, not changed. */
  received: boolean;
  busy: boolean;
  /** The dialog's running action, which may be one of these. */
  running: string | null;
  /** Runs one action as the dialog's busy action; a failure goes to the dialog's error line. */
  onRun: (which: LayoutAction, task: () => Promise<string | null>) => void;
  onCapture: () => Promise<string | null>;
  onSave: (workspace: Workspace, toast: string) => Promise<string | null>;
}

function StoredLayout({ layout, moveOption }: { layout: WindowLayout; moveOption: ReactNode }) {
  const listId = useId();
  const captured = capturedLabel(layout.capturedAt);
  // The list reads front to back, as the windows are seen.
  const frontFirst = layout.windows.slice().reverse();
  return (
    <>
      <p className="layout-captured" title={captured.title}>
        {captured.text}
      </p>
      <div className="layout-view">
        <LayoutPicture layout={layout} describedBy={listId} />
        <ul className="layout-windows" id={listId} aria-label="Windows, front to back">
          {frontFirst.map((window, index) => (
            <li key={index}>{windowLine(layout, window)}</li>
          ))}
        </ul>
      </div>
      {moveOption}
    </>
  );
}

export function WindowLayoutSection(props: WindowLayoutSectionProps) {
  const { workspace, busy, running, received } = props;
  const headingId = useId();
  const reasonId = useId();
  const support = useLayoutSupport(props.desktop && !received);
  const [outcome, setOutcome] = useState<CloseOutcome | null>(null);
  const saved = hasSavedLayout(workspace);
  const layout = readWindowLayout(workspace.windowLayout);
  const usable = support?.available === true;
  const reason = support !== null && !support.available ? support.reason : null;

  const closeWindows = async () => {
    setOutcome(null);
    try {
      setOutcome(await closeWorkspaceWindows(workspace.id));
      return null;
    } catch (failure) {
      return failureMessage(failure);
    }
  };

  const moveOption = layout && !received && (
    <label className="layout-option">
      <input
        type="checkbox"
        checked={layout.moveRunningWindows}
        disabled={busy}
        onChange={(event) => {
          const moveRunningWindows = event.currentTarget.checked;
          const changed = { ...workspace, windowLayout: { ...(workspace.windowLayout as object), moveRunningWindows } };
          props.onRun('move-option', () => props.onSave(changed, 'Workspace saved'));
        }}
      />
      Also move windows of applications already running
    </label>
  );

  return (
    <section className="details-section layout-section" aria-labelledby={headingId}>
      <h3 id={headingId}>Window layout</h3>
      {layout ? (
        <StoredLayout layout={layout} moveOption={moveOption} />
      ) : (
        <p className="section-empty">{saved ? 'None: the saved layout could not be read.' : 'No window layout captured.'}</p>
      )}
      {!received && (
        <div className="layout-actions">
          <button
            type="button"
            className="secondary-button"
            disabled={busy || !usable}
            aria-describedby={reason ? reasonId : undefined}
            onClick={() => props.onRun('capture', props.onCapture)}
          >
            {running === 'capture' ? 'Capturing…' : 'Capture Layout'}
          </button>
          {saved && (
            <button
              type="button"
              className="secondary-button"
              disabled={busy}
              onClick={() => props.onRun('drop', () => props.onSave(withoutWindowLayout(workspace), 'Window layout dropped'))}
            >
              {running === 'drop' ? 'Dropping…' : 'Drop Layout'}
            </button>
          )}
          <button
            type="button"
            className="secondary-button"
            disabled={busy || !usable}
            aria-describedby={reason ? reasonId : undefined}
            onClick={() => props.onRun('close-windows', closeWindows)}
          >
            {running === 'close-windows' ? 'Closing…' : 'Close Workspace'}
          </button>
          {reason && (
            <p className="layout-reason" id={reasonId}>
              {reason}
            </p>
          )}
        </div>
      )}
      {outcome && <CloseReport outcome={outcome} />}
    </section>
  );
}
