// Detect Current Workspace: turns the running applications, tabs read from running browsers and
// chosen folders into one new workspace, saved through the library's save flow, and optionally
// captures where their windows are. While saving or choosing folders its fields are disabled and
// it refuses to close.

import { useId, useState } from 'react';
import type { FormEvent, KeyboardEvent } from 'react';
import { X } from 'lucide-react';
import { FolderListEditor } from '../folders/FolderListEditor';
import { useSaveFlow } from '../frame/use-save-flow';
import { Modal } from '../frame/Modal';
import type { Folder, Workspace } from '../model/workspace';
import { MAX_NAME } from '../model/workspace-check';
import { BrowserTabs } from './BrowserTabs';
import { combinedTabs, detectedWorkspace, runningBrowsers } from './detection';
import { RunningApplications } from './RunningApplications';
import { useDetection } from './use-detection';
import { ErrorLine } from '../frame/ErrorLine';
import { CaptureLayoutOption } from '../layouts/CaptureLayoutOption';
import { useLayoutSupport } from '../layouts/use-layout-support';

interface DetectWorkspaceDialogProps {
  desktop: boolean;
  onClose: () => void;
  /** Resolves with the failure message, or null once saved. */
  onSave: (workspace: Workspace, captureLayout: boolean) => Promise<string | null>;
}

export function DetectWorkspaceDialog({ desktop, onClose, onSave }: DetectWorkspaceDialogProps) {
  const detection = useDetection(desktop);
  const { running, detecting, readingBrowser, error, setError } = detection;
  const [name, setName] = useState('Current Workspace');
  const [folders, setFolders] = useState<Folder[]>([]);
  const [choosing, setChoosing] = useState(false);
  const layoutSupport = useLayoutSupport(desktop);
  // Untouched, the option follows whether layouts work here.
  const [captureChoice, setCaptureChoice] = useState<boolean | null>(null);
  const captureLayout = layoutSupport?.available === true && (captureChoice ?? true);
  const { saving, save } = useSaveFlow((workspace) => onSave(workspace, captureLayout), onClose, setError);
  const titleId = useId();
  const busy = saving || choosing;

  const applications = running?.applications ?? [];
  const tickedApplications = applications.filter((a) => detection.appTicks.has(a.id));
  const tabs = combinedTabs(detection.entries);
  const tickedTabs = tabs.filter((t) => detection.tabTicks.has(t.id));
  const count = tickedApplications.length + tickedTabs.length + folders.length;

  const submit = (event: FormEvent) => {
    event.preventDefault();
    if (choosing) return;
    const workspace = detectedWorkspace({ name, applications: tickedApplications, tabs: tickedTabs, folders });
    if (typeof workspace === 'string') setError(workspace);
    else void save(workspace);
  };

  // Return saves from the name field only, not from a ticked row.
  const keepRowsFromSubmitting = (event: KeyboardEvent<HTMLElement>) => {
    if (event.key === 'Enter' && event.target instanceof HTMLInputElement && event.target.type === 'checkbox') event.preventDefault();
  };

  return (
    <Modal labelledBy={titleId} onRequestClose={() => !busy && onClose()} className="detect-dialog">
      <form onSubmit={submit} onKeyDown={keepRowsFromSubmitting} className="editor-form">
        <fieldset disabled={busy} className="editor-fieldset">
          <header className="dialog-header">
            <h2 id={titleId}>Detect Current Workspace</h2>
            <button type="button" className="icon-button" aria-label="Close workspace detection" onClick={onClose}>
              <X size={17} aria-hidden="true" />
            </button>
          </header>
          <div className="dialog-body editor-body">
            <p className="muted">Turn your open apps and browser tabs into a workspace. Add folders, review your selection, then save.</p>
            <label className="field">
              <span>Workspace name</span>
              <input data-autofocus required maxLength={MAX_NAME} value={name} onChange={(event) => setName(event.currentTarget.value)} />
            </label>
            <RunningApplications
              running={running}
              detecting={detecting}
              failed={error !== null}
              canRefresh={!detecting && readingBrowser === null}
              ticks={detection.appTicks}
              tickedCount={tickedApplications.length}
              onTicks={detection.setAppTicks}
              onRefresh={() => void detection.detect()}
            />
            <BrowserTabs
              browsers={running && !detecting ? runningBrowsers(applications) : null}
              entries={detection.entries}
              tabs={tabs}
              readingBrowser={readingBrowser}
              detecting={detecting}
              desktop={desktop}
              ticks={detection.tabTicks}
              tickedCount={tickedTabs.length}
              onTicks={detection.setTabTicks}
              onRead={(browserId, withFirefoxAccess) => void detection.readBrowser(browserId, withFirefoxAccess)}
            />
            <FolderListEditor folders={folders} desktop={desktop} onChange={setFolders} onBusy={setChoosing} />
            <CaptureLayoutOption support={layoutSupport} checked={captureLayout} onChange={setCaptureChoice} />
            <p className="muted small">
              {captureLayout
                ? 'Selected apps, browser tabs and folders are saved, then where their windows are. Open documents are not captured.'
                : 'Selected apps, browser tabs and folders are saved. Open documents and window positions are not captured.'}
            </p>
            <ErrorLine message={error} />
          </div>
          <footer className="dialog-footer">
            <button type="button" className="secondary-button" onClick={onClose}>
              Cancel
            </button>
            <button type="submit" className="primary-button" disabled={detecting || readingBrowser !== null || count === 0}>
              {saving ? 'Saving…' : `Save Selected (${count})`}
            </button>
          </footer>
        </fieldset>
      </form>
    </Modal>
  );
}
