// The workspace editor: name, description, icon, applications, websites and folders. It edits a
// private copy; nothing reaches the library until the save succeeds. While saving or choosing
// folders the whole form is disabled and the dialog refuses to close.

import { useId, useState } from 'react';
import type { FormEvent } from 'react';
import { X } from 'lucide-react';
import { nowTimestamp } from '../lib/ids';
import { WORKSPACE_ICONS } from '../repository/workspace';
import type { Workspace } from '../repository/workspace';
import { MAX_DESCRIPTION, MAX_NAME, checkWorkspace } from '../repository/workspace-check';
import { Modal } from '../frame/Modal';
import { WorkspaceGlyph } from '../frame/WorkspaceGlyph';
import { ApplicationsSection } from './ApplicationsSection';
import { FolderListEditor } from './FolderListEditor';
import { WebsitesSection } from './WebsitesSection';

/** The pickers that open above the editor. */
export type EditorPicker = 'applications' | 'tabs';

interface WorkspaceEditorProps {
  workspace: Workspace;
  desktop: boolean;
  onClose: () => void;
  /** Resolves with the failure message, or null once saved. */
  onSave: (workspace: Workspace) => Promise<string | null>;
}

export function WorkspaceEditor({ workspace, desktop, onClose, onSave }: WorkspaceEditorProps) {
  const [draft, setDraft] = useState<Workspace>(() => structuredClone(workspace));
  const [saving, setSaving] = useState(false);
  const [choosing, setChoosing] = useState(false);
  const [error, setError] = useState<string | null>(null);
  // The Add Applications picker and the Import Open Tabs dialog will open from here; until they
  // exist, asking for one changes nothing visible.
  const [, setPicker] = useState<EditorPicker | null>(null);
  const titleId = useId();
  const busy = saving || choosing;
  const title = workspace.name.trim() !== '' ? 'Edit Workspace' : 'Create Workspace';
  const change = (part: Partial<Workspace>) => setDraft((current) => ({ ...current, ...part }));

  const submit = async (event: FormEvent) => {
    event.preventDefault();
    if (choosing) return;
    setError(null);
    const toSave = { ...draft, name: draft.name.trim(), description: draft.description.trim(), updatedAt: nowTimestamp() };
    const problem = checkWorkspace(toSave);
    if (problem) {
      setError(problem);
      return;
    }
    setSaving(true);
    const failure = await onSave(toSave);
    if (failure === null) {
      onClose();
      return;
    }
    setSaving(false);
    setError(failure);
  };

  return (
    <Modal labelledBy={titleId} onRequestClose={() => !busy && onClose()} className="editor-dialog">
      <form onSubmit={submit} className="editor-form">
        <fieldset disabled={busy} className="editor-fieldset">
          <header className="dialog-header">
            <h2 id={titleId}>{title}</h2>
            <button type="button" className="icon-button" aria-label="Close editor" onClick={onClose}>
              <X size={17} aria-hidden="true" />
            </button>
          </header>
          <div className="dialog-body editor-body">
            <label className="field">
              <span>Name</span>
              <input
                data-autofocus
                required
                maxLength={MAX_NAME}
                placeholder="e.g. Development"
                value={draft.name}
                onChange={(event) => change({ name: event.target.value })}
              />
            </label>
            <label className="field">
              <span>Description</span>
              <input
                maxLength={MAX_DESCRIPTION}
                placeholder="What is this space for?"
                value={draft.description}
                onChange={(event) => change({ description: event.target.value })}
              />
            </label>
            <div className="field">
              <span>Icon</span>
              <div className="icon-choices" role="group" aria-label="Workspace icon">
                {WORKSPACE_ICONS.map((icon) => (
                  <button key={icon} type="button" aria-label={icon} aria-pressed={draft.icon === icon} onClick={() => change({ icon })}>
                    <WorkspaceGlyph icon={icon} size={32} />
                  </button>
                ))}
              </div>
            </div>
            <ApplicationsSection
              applications={draft.applications}
              onChange={(applications) => change({ applications })}
              onAdd={() => setPicker('applications')}
            />
            <WebsitesSection websites={draft.websites} onChange={(websites) => change({ websites })} onImportTabs={() => setPicker('tabs')} />
            <FolderListEditor folders={draft.folders} desktop={desktop} onChange={(folders) => change({ folders })} onBusy={setChoosing} />
            {error !== null && (
              <p className="error-line" role="alert">
                {error}
              </p>
            )}
          </div>
          <footer className="dialog-footer">
            <button type="button" className="secondary-button" onClick={onClose}>
              Cancel
            </button>
            <button type="submit" className="primary-button">
              {saving ? 'Saving…' : 'Save Workspace'}
            </button>
          </footer>
        </fieldset>
      </form>
    </Modal>
  );
}
