// Merging a folder picker result into a workspace's folder list, and the message shown after it.

import { newId } from '../lib/ids';
import type { Folder } from '../model/workspace';
import { MAX_RESOURCES_PER_KIND } from '../model/workspace-check';
import type { SelectedFolder, Selection } from '../model/folders';

export const ALREADY_PRESENT = 'Those folders are already in this workspace.';

/** A path compared without trailing slashes; a path that becomes empty is the root. */
export function comparablePath(path: string): string {
  return path.replace(/\/+$/, '') || '/';
}

function permission(selected: SelectedFolder): Pick<Folder, 'bookmark' | 'securityScoped'> {
  return {
    ...(selected.bookmark !== undefined && { bookmark: selected.bookmark }),
    ...(selected.securityScoped !== undefined && { securityScoped: selected.securityScoped }),
  };
}

/**
 * Adds the chosen folders one by one. A folder already present (by the picker's `existingId`, else
 * by path) is renewed in place when the picker returned a bookmark for it, and left as it is
 * otherwise; a new folder is appended with a new id. The list is cut to its first 30 entries.
 */
export function mergeSelection(current: readonly Folder[], chosen: readonly SelectedFolder[], makeId = newId): Folder[] {
  const folders = current.slice();
  for (const selected of chosen) {
    const index =
      selected.existingId !== undefined
        ? folders.findIndex((f) => f.id === selected.existingId)
        : folders.findIndex((f) => comparablePath(f.path) === comparablePath(selected.path));
    if (index < 0) {
      folders.push({ id: makeId(), path: selected.path, ...permission(selected) });
    } else if (selected.bookmark !== undefined) {
      const { bookmark: _b, securityScoped: _s, ...kept } = folders[index];
      folders[index] = { ...kept, path: selected.path, ...permission(selected) };
    }
  }
  return folders.slice(0, MAX_RESOURCES_PER_KIND);
}

/** The warnings, else the already-present note when nothing came back, else nothing. */
export function selectionMessage(selection: Selection): string | null {
  if (selection.warnings.length > 0) return selection.warnings.join(' ');
  return selection.folders.length === 0 ? ALREADY_PRESENT : null;
}
