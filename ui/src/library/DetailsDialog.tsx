// The workspace details dialog: resources, window layout, edit, duplicate, delete and launch. While an action
// runs the dialog is busy and refuses to close; while any workspace launches it cannot close.

import { useId, useLayoutEffect, useRef, useState } from 'react';
import { MoreHorizontal, Pencil, Play, TriangleAlert, X } from 'lucide-react';
import { outsideApplicationsLine } from '../model/application-location';
import { resourceCountsLine, resourceTotal } from '../lib/counts';
import type { LaunchResult, Workspace } from '../model/workspace';
import { Modal } from '../frame/Modal';
import { WorkspaceGlyph } from '../frame/WorkspaceGlyph';
import { ActivityReport } from './ActivityReport';
import { ResourceSections } from './ResourceSections';
import { ErrorLine } from '../frame/ErrorLine';
import { Menu } from '../frame/Menu';
import { WindowLayoutSection } from '../layouts/WindowLayoutSection';
import type { LayoutAction } from '../layouts/WindowLayoutSection';
import { readWindowLayout } from '../model/window-layout';

type BusyAction = 'launch' | 'duplicate' | 'delete' | 'save' | LayoutAction;

interface DetailsDialogProps {
  workspace: Workspace;
  /** A workspace received through a share link, shown for review: it can be saved, not duplicated or deleted. */
  received: boolean;
  /** What the review of a received workspace says besides the resources (choices removed). */
  receivedNotes?: string[];
  desktop: boolean;
  /** The id of the workspace being launched anywhere, or null. */
  launchingId: string | null;
  launchResults: LaunchResult[] | null;
  onClose: () => void;
  onEdit: () => void;
  /** Each resolves with the failure message, or null on success. */
  onLaunch: () => Promise<string | null>;
  onDuplicate: () => Promise<string | null>;
  onSaveReceived: () => Promise<string | null>;
  onDelete: () => Promise<string | null>;
  onCaptureLayout: () => Promise<string | null>;
  /** Saves a change made here (the window layout) through the library's save flow. */
  onSaveWorkspace: (workspace: Workspace, toast: string) => Promise<string | null>;
}

export function DetailsDialog(props: DetailsDialogProps) {
  const { workspace, desktop, received } = props;
  const outsideLine = received ? outsideApplicationsLine(workspace.applications) : null;
  const titleId = useId();
  const [action, setAction] = useState<BusyAction | null>(null);
  const [confirming, setConfirming] = useState(false);
  const [error, setError] = useState<string | null>(null);
  const [menuOpen, setMenuOpen] = useState(false);
  const menuButton = useRef<HTMLButtonElement>(null);
  const keepButton = useRef<HTMLButtonElement>(null);

  const launching = action === 'launch' || props.launchingId === workspace.id;
  const busy = action !== null || launching;
  const closable = !busy && props.launchingId === null;

  // Focus moves as the change is drawn, not a frame later: a key pressed in between would act on
  // the old focus, and a menu closed before its opening effect ran would take the focus with it.
  useLayoutEffect(() => {
    if (confirming) keepButton.current?.focus();
  }, [confirming]);

  const run = async (which: BusyAction, task: () => Promise<string | null>) => {
    setError(null);
    setAction(which);
    const failure = await task();
    setAction(null);
    if (failure !== null) setError(failure);
  };

  const closeMenu = (refocus = true) => {
    setMenuOpen(false);
    if (refocus) menuButton.current?.focus();
  };

  // Escape (or an overlay click) while the menu is open closes only the menu.
  const requestClose = () => {
    if (menuOpen) closeMenu();
    else if (closable) props.onClose();
  };

  const total = resourceTotal(workspace);
  const status = launching
    ? 'Sending open requests…'
    : action === 'duplicate'
      ? 'Duplicating workspace…'
      : desktop
        ? readWindowLayout(workspace.windowLayout)
          ? 'Windows are arranged as the saved layout shows.'
          : 'Window arrangement is not restored.'
        : 'Launch resources in the Mac app.';
  const launchText = launching ? 'Launching…' : desktop ? 'Launch Workspace' : 'Open in Quillmar for Mac';

  return (
    <Modal labelledBy={titleId} onRequestClose={requestClose} className="details-dialog">
      <header className="details-header">
        <WorkspaceGlyph icon={workspace.icon} size={48} />
        <div className="details-heading">
          <h2 id={titleId} title={workspace.name}>
            {workspace.name}
          </h2>
          <p className="details-counts">{resourceCountsLine(workspace)}</p>
        </div>
        <div className="details-tools">
          <button type="button" className="tool-button" disabled={busy} onClick={props.onEdit}>
            <Pencil size={14} aria-hidden="true" />
            Edit
          </button>
          {!received && (
            <div className="menu-anchor">
              <button
                ref={menuButton}
                type="button"
                className="icon-button"
                aria-label="More workspace actions"
                aria-haspopup="menu"
                aria-expanded={menuOpen}
                onClick={() => setMenuOpen((open) => !open)}
              >
                <MoreHorizontal size={17} aria-hidden="true" />
              </button>
              {menuOpen && (
                <Menu className="menu" button={menuButton} onClose={closeMenu}>
                  <div role="group" aria-label="Workspace actions">
                    <button
                      type="button"
                      role="menuitem"
                      disabled={busy}
                      onClick={() => {
                        closeMenu();
                        void run('duplicate', props.onDuplicate);
                      }}
                    >
                      Duplicate
                    </button>
                    <button
                      type="button"
                      role="menuitem"
                      className="danger"
                      disabled={busy}
                      onClick={() => {
                        setMenuOpen(false);
                        setConfirming(true);
                      }}
                    >
                      Delete…
                    </button>
                  </div>
                </Menu>
              )}
            </div>
          )}
          <button type="button" className="icon-button" aria-label="Close workspace details" disabled={!closable} onClick={props.onClose}>
            <X size={17} aria-hidden="true" />
          </button>
        </div>
      </header>

      <div className="details-body">
        {received ? (
          <div className="received-note">
            <div>
              <p>Workspace received from the browser. Review these resources before launching.</p>
              {[outsideLine, ...(props.receivedNotes ?? [])].map(
                (line) =>
                  line && (
                    <p key={line} className="received-warning">
                      <TriangleAlert size={13} aria-hidden="true" />
                      {line}
                    </p>
                  ),
              )}
            </div>
            <button type="button" className="secondary-button" disabled={busy} onClick={() => void run('save', props.onSaveReceived)}>
              {action === 'save' ? 'Saving…' : 'Save to library'}
            </button>
          </div>
        ) : (
          <p className="details-description">{workspace.description || 'Your apps, websites and folders, ready to open together.'}</p>
        )}

        {confirming && (
          <div className="delete-confirmation" role="alert">
            <p>Delete “{workspace.name}”? Its saved configuration will be removed. Your apps, websites and folders are unaffected.</p>
            <div className="confirmation-buttons">
              <button
                ref={keepButton}
                type="button"
                className="secondary-button"
                disabled={busy}
                onClick={() => {
                  setConfirming(false);
                  menuButton.current?.focus();
                }}
              >
                Keep workspace
              </button>
              <button type="button" className="danger-button" disabled={busy} onClick={() => void run('delete', props.onDelete)}>
                {action === 'delete' ? 'Deleting…' : 'Delete workspace'}
              </button>
            </div>
          </div>
        )}

        <ResourceSections workspace={workspace} received={received} />

        <WindowLayoutSection
          workspace={workspace}
          desktop={desktop}
          received={received}
          busy={busy}
          running={action}
          onRun={(which, task) => void run(which, task)}
          onCapture={props.onCaptureLayout}
          onSave={props.onSaveWorkspace}
        />
      </div>

      <footer className="details-footer">
        <ErrorLine message={error} />
        {props.launchResults && !launching && <ActivityReport results={props.launchResults} />}
        <div className="details-launch-row">
          <p className="details-status">{status}</p>
          <button
            type="button"
            className="primary-button"
            disabled={busy || total === 0}
            aria-busy={launching || undefined}
            onClick={() => {
              if (desktop) void run('launch', props.onLaunch);
              else void props.onLaunch();
            }}
          >
            <Play size={13} aria-hidden="true" fill="currentColor" />
            {launchText}
          </button>
        </div>
      </footer>
    </Modal>
  );
}
