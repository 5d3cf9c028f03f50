// Browser mode cannot launch: this dialog hands the workspace to the desktop app as a share link.

import { useId, useMemo, useState } from 'react';
import { ExternalLink, Monitor, X } from 'lucide-react';
import type { Workspace } from '../model/workspace';
import { Modal } from '../frame/Modal';
import { encodeShareLink } from './share-link';

export function HandoffDialog({ workspace, onClose }: { workspace: Workspace; onClose: () => void }) {
  const encoded = useMemo(() => encodeShareLink(workspace), [workspace]);
  const [requested, setRequested] = useState(false);
  const titleId = useId();
  const { applications, websites, folders } = workspace;

  return (
    <Modal labelledBy={titleId} onRequestClose={onClose} className="handoff-dialog">
      <header className="dialog-header">
        <h2 id={titleId}>Launch {workspace.name}</h2>
        <button type="button" className="icon-button" aria-label="Close desktop handoff" onClick={onClose}>
          <X size={17} aria-hidden="true" />
        </button>
      </header>
      <div className="dialog-body">
        <p>Open this workspace in Quillmar for Mac to launch its applications, websites and folders.</p>
        <div className="handoff-summary">
          <Monitor size={22} aria-hidden="true" />
          <div>
            <strong>{workspace.name}</strong>
            <p>
              {applications.length} applications · {websites.length} websites · {folders.length} folders
            </p>
          </div>
        </div>
        <p className="muted">
          Your browser library and desktop library are separate. The button sends this configuration to Quillmar for review. Choose Launch
          Workspace in the desktop app to open its resources.
        </p>
        {encoded.ok ? (
          <div className="handoff-action">
            <a className="primary-button" href={encoded.value} data-autofocus onClick={() => setRequested(true)}>
              <ExternalLink size={14} aria-hidden="true" />
              Open in Quillmar for Mac
            </a>
            {requested && (
              <p className="handoff-status" role="status">
                Desktop handoff requested. If nothing opens, open the latest Quillmar.app once to register it with macOS, then try again.
                Your browser cannot verify whether the desktop app received the request.
              </p>
            )}
          </div>
        ) : (
          <p className="error-line" role="alert">
            {encoded.message}
          </p>
        )}
        <p className="small muted">The desktop app must be installed. Workspace resources are opened locally on your Mac.</p>
      </div>
    </Modal>
  );
}
