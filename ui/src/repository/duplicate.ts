import { newId, nowTimestamp } from '../lib/ids';
import type { Workspace } from '../model/workspace';
import { withRenamedResources } from '../model/window-layout';

const NAME_KEEP = 73;

/** First 73 UTF-16 units of the name, never ending on half of a surrogate pair. */
function shortenedName(name: string): string {
  let cut = Math.min(name.length, NAME_KEEP);
  const last = name.charCodeAt(cut - 1);
  if (cut === NAME_KEEP && cut < name.length && last >= 0xd800 && last <= 0xdbff) cut -= 1;
  return name.slice(0, cut);
}

/** An unsaved copy with fresh ids everywhere; the caller saves it. */
export function duplicateWorkspace(workspace: Workspace): Workspace {
  const copy = structuredClone(workspace);
  const now = nowTimestamp();
  delete copy.shortcut;
  copy.id = newId();
  copy.name = `${shortenedName(workspace.name)} Copy`;
  copy.createdAt = now;
  copy.updatedAt = now;
  copy.snapshot = null;
  const renamed = new Map<string, string>();
  for (const entry of [...copy.applications, ...copy.websites, ...copy.folders]) {
    const id = newId();
    renamed.set(entry.id, id);
    entry.id = id;
  }
  if (copy.windowLayout !== undefined) copy.windowLayout = withRenamedResources(copy.windowLayout, renamed);
  return copy;
}
