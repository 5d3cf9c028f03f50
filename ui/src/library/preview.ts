import { resourceTotal } from '../lib/counts';
import type { Application, Folder, Website, Workspace } from '../model/workspace';

export const PREVIEW_SLOTS = 5;

export interface ResourcePreview {
  applications: Application[];
  website: Website | null;
  folder: Folder | null;
  /** Resources left out of the preview. */
  hidden: number;
}

/** At most one website and one folder, the first applications filling the remaining places. */
export function resourcePreview(workspace: Workspace): ResourcePreview {
  const website = workspace.websites[0] ?? null;
  const folder = workspace.folders[0] ?? null;
  const appSlots = PREVIEW_SLOTS - (website ? 1 : 0) - (folder ? 1 : 0);
  const applications = workspace.applications.slice(0, appSlots);
  const total = resourceTotal(workspace);
  const shown = applications.length + (website ? 1 : 0) + (folder ? 1 : 0);
  return { applications, website, folder, hidden: total - shown };
}
