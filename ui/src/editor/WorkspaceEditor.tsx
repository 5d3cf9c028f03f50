// The workspace editor for a workspace's name, description and icon. It edits a private copy;
// nothing reaches the library until the save succeeds.

import { useId, useState } from 'react';
import type { FormEvent } from 'react';
import { X } from 'lucide-react';
import { nowTimestamp } from '../lib/ids';
import { WORKSPACE_ICONS } from '../repository/workspace';
import type { Workspace } from '../repository/workspace';
import { MAX_DESCRIPTION, MAX_NAME, checkWorkspace } from '../repository/workspace-check';
import { Modal } from '../frame/Modal';
import { WorkspaceGlyph } from '../frame/WorkspaceGlyph';

interface WorkspaceEditorProps {
  workspace: Workspace;
  desktop: boolean;
  onClose: () => void;
  /** Resolves with the failure message, or null once saved. */
  onSave: (workspace: Workspace) => Promise<string | null>;
}

export function WorkspaceEditor({ workspace, onClose, onSave }: WorkspaceEditorProps) {
  const [draft, setDraft] = useState<Workspace>(() => structuredClone(workspace));
  const [saving, setSaving] = useState(false);
  const [error, setError] = useState<string | null>(null);
  const titleId = useId();
  const title = workspace.name.trim() !== '' ? 'Edit Workspace' : 'Create Workspace';

  const submit = async (event: FormEvent) => {
    event.preventDefault();
    setError(null);
    const toSave = { ...draft, name: draft.name.trim(), description: draft.description.trim(), updatedAt: nowTimestamp() };
    const problem = checkWorkspace(toSave);
    if (problem) {
      setError(problem);
      return;
    }
    setSaving(true);
    const failure = await onSave(toSave);
    setSaving(false);
    if (failure === null) onClose();
    else setError(failure);
  };

  return (
    <Modal labelledBy={titleId} onRequestClose={() => !saving && onClose()} className="editor-dialog">
      <form onSubmit={submit}>
        <header className="dialog-header">
          <h2 id={titleId}>{title}</h2>
          <button type="button" className="icon-button" aria-label="Close editor" disabled={saving} onClick={onClose}>
            <X size={17} aria-hidden="true" />
          </button>
        </header>
        <div className="dialog-body editor-fields">
          <label className="field">
            <span>Name</span>
            <input
              data-autofocus
              required
              maxLength={MAX_NAME}
              placeholder="e.g. Development"
              value={draft.name}
              disabled={saving}
              onChange={(event) => setDraft({ ...draft, name: event.target.value })}
            />
          </label>
          <label className="field">
            <span>Description</span>
            <input
              maxLength={MAX_DESCRIPTION}
              placeholder="What is this space for?"
              value={draft.description}
              disabled={saving}
              onChange={(event) => setDraft({ ...draft, description: event.target.value })}
            />
          </label>
          <div className="field">
            <span>Icon</span>
            <div className="icon-choices" role="group" aria-label="Workspace icon">
              {WORKSPACE_ICONS.map((icon) => (
                <button
                  key={icon}
                  type="button"
                  aria-label={icon}
                  aria-pressed={draft.icon === icon}
                  disabled={saving}
                  onClick={() => setDraft({ ...draft, icon })}
                >
                  <WorkspaceGlyph icon={icon} size={32} />
                </button>
              ))}
            </div>
          </div>
          {error !== null && (
            <p className="error-line" role="alert">
              {error}
            </p>
          )}
        </div>
        <footer className="dialog-footer">
          <button type="button" className="secondary-button" disabled={saving} onClick={onClose}>
            Cancel
          </button>
          <button type="submit" className="primary-button" disabled={saving}>
            {saving ? 'Saving…' : 'Save Workspace'}
          </button>
        </footer>
      </form>
    </Modal>
  );
}
