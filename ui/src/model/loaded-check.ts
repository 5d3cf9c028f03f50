// The loaded-workspace check: applied to every workspace read from the backend, the browser
// library or a share link before it is used. Shape first, then the full front-end check.

import { isPresent, isRecord, isText } from '../lib/guards';
import { checkWorkspace } from './workspace-check';
import type { Workspace } from './workspace';

export const loadedMessages = {
  notObject: 'Saved workspace data is invalid.',
  format: 'Saved workspace data has an unsupported format.',
  application: 'Invalid saved application.',
  website: 'Invalid saved website.',
  folder: 'Invalid saved folder.',
} as const;

function applicationShapeOk(app: unknown): boolean {
  if (!isRecord(app)) return false;
  const pathOk = !isPresent(app.path) || isText(app.path);
  return isText(app.id) && isText(app.name) && (app.bundleId === null || isText(app.bundleId)) && pathOk;
}

function websiteShapeOk(site: unknown): boolean {
  return isRecord(site) && isText(site.id) && isText(site.url) && isText(site.label);
}

function folderShapeOk(folder: unknown): boolean {
  return isRecord(folder) && isText(folder.id) && isText(folder.path);
}

/** Returns the first problem's message, or null when the value is a usable workspace. */
export function checkLoadedWorkspace(value: unknown): string | null {
  if (!isRecord(value)) return loadedMessages.notObject;
  const textMembers = ['id', 'name', 'description', 'createdAt', 'updatedAt'] as const;
  const listMembers = ['applications', 'websites', 'folders'] as const;
  if (!textMembers.every((m) => isText(value[m])) || !listMembers.every((m) => Array.isArray(value[m]))) {
    return loadedMessages.format;
  }
  if (!(value.applications as unknown[]).every(applicationShapeOk)) return loadedMessages.application;
  if (!(value.websites as unknown[]).every(websiteShapeOk)) return loadedMessages.website;
  if (!(value.folders as unknown[]).every(folderShapeOk)) return loadedMessages.folder;
  return checkWorkspace(value);
}

/** Narrows a checked value; throws the check's message (a string) otherwise. */
export function asLoadedWorkspace(value: unknown): Workspace {
  const problem = checkLoadedWorkspace(value);
  if (problem) throw problem;
  return value as Workspace;
}
