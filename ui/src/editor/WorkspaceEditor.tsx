// The workspace editor: name, description, icon, applications, websites and folders. It edits a
// private copy; nothing reaches the library until the save succeeds. While saving or choosing
// folders the whole form is disabled and the dialog refuses to close.

import { useId, useLayoutEffect, useRef, useState } from 'react';
import type { FormEvent } from 'react';
import { X } from 'lucide-react';
import { nowTimestamp } from '../lib/ids';
import { WORKSPACE_ICONS } from '../model/workspace';
import type { Workspace } from '../model/workspace';
import type { BrowserTab } from '../model/tabs';
import type { InstalledApplication } from '../model/applications';
import { MAX_DESCRIPTION, MAX_NAME, MAX_RESOURCES_PER_KIND } from '../model/workspace-check';
import { Modal } from '../frame/Modal';
import { WorkspaceGlyph } from '../frame/WorkspaceGlyph';
import { ApplicationPicker } from '../pickers/ApplicationPicker';
import { websitesFromTabs, withApplications } from '../model/presence';
import { TabImportDialog } from '../pickers/TabImportDialog';
import { ApplicationsSection } from './ApplicationsSection';
import { FolderListEditor } from '../folders/FolderListEditor';
import { useSaveFlow } from '../frame/use-save-flow';
import { WebsitesSection } from './WebsitesSection';
import { ErrorLine } from '../frame/ErrorLine';
import { OpenWithButton } from '../pickers/OpenWithButton';
import { withOpenWith } from '../model/launch-options';
import type { OpenWith } from '../model/launch-options';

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
  const [choosing, setChoosing] = useState(false);
  const [error, setError] = useState<string | null>(null);
  const { saving, save } = useSaveFlow(onSave, onClose, setError);
  const [picker, setPicker] = useState<EditorPicker | null>(null);
  const pickerButtons = usePickerFocusReturn(picker);
  const titleId = useId();
  const busy = saving || choosing;
  const title = workspace.name.trim() !== '' ? 'Edit Workspace' : 'Create Workspace';
  const change = (part: Partial<Workspace>) => setDraft((current) => ({ ...current, ...part }));
  const openFolderWith = (id: string, openWith: OpenWith | null) =>
    setDraft((current) => ({ ...current, folders: current.folders.map((f) => (f.id === id ? withOpenWith(f, openWith) : f)) }));

  const addApplications = (picked: InstalledApplication[]) =>
    setDraft((current) => ({ ...current, applications: withApplications(current.applications, picked).slice(0, MAX_RESOURCES_PER_KIND) }));
  // Websites whose address does not parse take no address away from the tabs (the rule skips them).
  const addTabs = (tabs: BrowserTab[]) =>
    setDraft((current) => ({
      ...current,
      websites: [...current.websites, ...websitesFromTabs(current.websites, tabs)].slice(0, MAX_RESOURCES_PER_KIND),
    }));

  const submit = (event: FormEvent) => {
    event.preventDefault();
    if (choosing) return;
    void save({ ...draft, name: draft.name.trim(), description: draft.description.trim(), updatedAt: nowTimestamp() });
  };

  return (
    <>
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
                  onChange={(event) => change({ name: event.currentTarget.value })}
                />
              </label>
              <label className="field">
                <span>Description</span>
                <input
                  maxLength={MAX_DESCRIPTION}
                  placeholder="What is this space for?"
                  value={draft.description}
                  onChange={(event) => change({ description: event.currentTarget.value })}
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
              <div ref={pickerButtons.applications} className="picker-opener">
                <ApplicationsSection
                  applications={draft.applications}
                  onChange={(applications) => change({ applications })}
                  onAdd={() => setPicker('applications')}
                />
              </div>
              <div ref={pickerButtons.tabs} className="picker-opener">
                <WebsitesSection
                  websites={draft.websites}
                  onChange={(websites) => change({ websites })}
                  onImportTabs={() => setPicker('tabs')}
                />
              </div>
              <FolderListEditor
                folders={draft.folders}
                desktop={desktop}
                onChange={(folders) => change({ folders })}
                onBusy={setChoosing}
                rowTools={(folder, nameId) => (
                  <OpenWithButton
                    kind="folder"
                    openWith={folder.openWith}
                    describedBy={nameId}
                    onChange={(openWith) => openFolderWith(folder.id, openWith)}
                  />
                )}
              />
              <ErrorLine message={error} />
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
      {picker === 'applications' && (
        <ApplicationPicker applications={draft.applications} onAdd={addApplications} onClose={() => setPicker(null)} />
      )}
      {picker === 'tabs' && (
        <TabImportDialog
          websites={draft.websites}
          capacity={MAX_RESOURCES_PER_KIND - draft.websites.length}
          desktop={desktop}
          onAdd={addTabs}
          onClose={() => setPicker(null)}
        />
      )}
    </>
  );
}

/**
 * Gives focus back to the section that opened a picker once it closes. The tab importer is opened
 * from a menu that is gone by then, and a full section's add button is disabled, so the usual
 * return to the opener would leave focus outside the editor.
 */
function usePickerFocusReturn(picker: EditorPicker | null) {
  const applications = useRef<HTMLDivElement>(null);
  const tabs = useRef<HTMLDivElement>(null);
  const previous = useRef(picker);
  useLayoutEffect(() => {
    const closed = previous.current;
    previous.current = picker;
    if (closed === null || picker !== null) return;
    const section = (closed === 'applications' ? applications : tabs).current;
    const add = section?.querySelector<HTMLButtonElement>('.editor-section-head button');
    if (add && !add.disabled) add.focus();
    else section?.closest('form')?.querySelector<HTMLInputElement>('[data-autofocus]')?.focus();
  }, [picker]);
  return { applications, tabs };
}
