// One folder of the folder list editor. In desktop mode the row asks the backend to check its
// folder when shown and whenever the folder changes; an answer for an earlier state is dropped.

import { useEffect, useId, useState } from 'react';
import type { ReactNode } from 'react';
import { X } from 'lucide-react';
import { folderName } from '../model/resource-names';
import { FolderPicture } from '../artwork/pictures';
import { ResourceTile } from '../frame/ResourceTile';
import type { Folder } from '../model/workspace';
import type { FolderStatus } from '../model/folders';
import { checkFolder } from './folders-api';

const ROW_PICTURE_SIZE = 32;

export const CHECK_FAILED = 'Folder could not be checked. Choose it again if access is unavailable.';

interface FolderRowProps {
  folder: Folder;
  desktop: boolean;
  onRemove: () => void;
  /** Controls the row's owner adds before its remove button; they are handed the id of the row's name. */
  tools?: (nameId: string) => ReactNode;
}

/** The status' name, else the last path segment, else the whole path, else a placeholder. */
export function shownFolderName(path: string, status: FolderStatus | null): string {
  return status?.name || folderName(path) || path || 'Folder unavailable';
}

export function FolderRow({ folder, desktop, onRemove, tools }: FolderRowProps) {
  const nameId = useId();
  const [status, setStatus] = useState<FolderStatus | null>(null);
  const [checkFailed, setCheckFailed] = useState(false);
  const { id, path, bookmark, securityScoped } = folder;

  useEffect(() => {
    if (!desktop) return;
    let current = true;
    setStatus(null);
    setCheckFailed(false);
    checkFolder({ id, path, bookmark, securityScoped }).then(
      (checked) => {
        if (current && checked) setStatus(checked);
      },
      () => {
        if (current) setCheckFailed(true);
      },
    );
    return () => {
      current = false;
    };
  }, [desktop, id, path, bookmark, securityScoped]);

  const shownPath = status?.path ?? path;
  const name = shownFolderName(shownPath, status);
  const notice = status?.error ?? (checkFailed ? CHECK_FAILED : null);
  // The check renews the folder's bookmark; its artwork is asked for with that bookmark.
  const checked = !desktop || status !== null || checkFailed;

  return (
    <li className="editor-row">
      {checked ? (
        <FolderPicture folder={status ?? folder} name={name} size={ROW_PICTURE_SIZE} />
      ) : (
        <ResourceTile kind="folder" size={ROW_PICTURE_SIZE} label={name} />
      )}
      <div className="editor-row-text">
        <span className="editor-row-name" id={nameId}>
          {name}
        </span>
        <span className="editor-row-line" title={shownPath}>
          {shownPath}
        </span>
        {notice !== null && <span className="editor-row-notice">{notice}</span>}
      </div>
      {tools?.(nameId)}
      <button type="button" className="icon-button" aria-label={`Remove folder ${name}`} onClick={onRemove}>
        <X size={15} aria-hidden="true" />
      </button>
    </li>
  );
}
