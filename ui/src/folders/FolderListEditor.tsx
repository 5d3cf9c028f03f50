// The folder list editor: chooses folders through the backend's folder picker, merges them into the
// list and shows one checked row per folder. Also used by Detect Current Workspace.

import { useEffect, useRef, useState } from 'react';
import type { ReactNode } from 'react';
import { FolderPlus } from 'lucide-react';
import { failureMessage } from '../lib/failure';
import type { Folder } from '../model/workspace';
import { MAX_RESOURCES_PER_KIND } from '../model/workspace-check';
import { mergeSelection, selectionMessage } from './folder-merge';
import { FolderRow } from './FolderRow';
import { chooseFolders } from './folders-api';

export const BROWSER_CANNOT_CHOOSE = 'Open Quillmar for Mac to choose folders.';

interface FolderListEditorProps {
  folders: Folder[];
  desktop: boolean;
  onChange: (folders: Folder[]) => void;
  /** True while the folder picker runs. */
  onBusy: (busy: boolean) => void;
  /** Controls added to each folder's row, before its remove button. */
  rowTools?: (folder: Folder, nameId: string) => ReactNode;
}

export function FolderListEditor({ folders, desktop, onChange, onBusy, rowTools }: FolderListEditorProps) {
  const [choosing, setChoosing] = useState(false);
  const [message, setMessage] = useState<string | null>(null);
  const mounted = useRef(true);
  const addButton = useRef<HTMLButtonElement>(null);
  const latest = useRef(folders);
  latest.current = folders;
  useEffect(() => {
    mounted.current = true;
    return () => {
      mounted.current = false;
    };
  }, []);

  const choose = async () => {
    setChoosing(true);
    onBusy(true);
    setMessage(null);
    try {
      if (!desktop) throw BROWSER_CANNOT_CHOOSE;
      const selection = await chooseFolders(folders);
      // Closed meanwhile, or cancelled: nothing changes.
      if (!mounted.current || selection.canceled) return;
      onChange(mergeSelection(latest.current, selection.folders));
      setMessage(selectionMessage(selection));
    } catch (error) {
      if (mounted.current) setMessage(failureMessage(error));
    } finally {
      if (mounted.current) {
        setChoosing(false);
        onBusy(false);
        // The disabled form dropped the focus; give it back to the button that had it.
        requestAnimationFrame(() => {
          if (document.activeElement === document.body) addButton.current?.focus();
        });
      }
    }
  };

  const full = folders.length >= MAX_RESOURCES_PER_KIND;
  return (
    <section className="editor-section" aria-label="Folders">
      <div className="editor-section-head">
        <h3>
          Folders{' '}
          <span className="section-count">
            {folders.length}/{MAX_RESOURCES_PER_KIND}
          </span>
        </h3>
        <button
          ref={addButton}
          type="button"
          className="secondary-button small-button"
          disabled={choosing || full}
          onClick={() => void choose()}
        >
          <FolderPlus size={14} aria-hidden="true" />
          {choosing ? 'Choosing…' : 'Add Folder'}
        </button>
      </div>
      {folders.length === 0 ? (
        <p className="editor-section-line">Choose folders to open in Finder with your workspace. You can select several at once.</p>
      ) : (
        <ul className="editor-rows" aria-label="Workspace folders">
          {folders.map((folder) => (
            <FolderRow
              key={folder.id}
              folder={folder}
              desktop={desktop}
              onRemove={() => onChange(folders.filter((f) => f !== folder))}
              tools={rowTools && ((nameId) => rowTools(folder, nameId))}
            />
          ))}
        </ul>
      )}
      <p className="editor-message" role="status">
        {message}
      </p>
    </section>
  );
}
