// The folder commands as the folder list editor uses them.

import type { FolderStatus, Selection } from '../model/folders';
import type { Folder } from '../model/workspace';
import { call } from '../shell/commands';

/** Checks one folder; the status is that of the same folder, or undefined when none came back. */
export async function checkFolder(folder: Folder): Promise<FolderStatus | undefined> {
  const { id, path, bookmark, securityScoped } = folder;
  const request = { id, path, ...(bookmark != null && { bookmark }), ...(securityScoped !== undefined && { securityScoped }) };
  const [first] = await call('inspect_folders', { folders: [request] });
  return first?.id === id ? first : undefined;
}

/** Opens the folder picker; the folders already in the list are sent so they are recognised. */
export function chooseFolders(folders: readonly Folder[]): Promise<Selection> {
  const existing = folders.map(({ id, path, bookmark, securityScoped }) => ({ id, path, bookmark, securityScoped }));
  return call('select_folders', { existing });
}
