// The front-end workspace check: the record rules the backend also enforces, with the
// interface's own messages. Returns the first failing rule's message, or null when the workspace
// may be stored. Lengths are UTF-16 code units; a control character is anything below U+0020.

import { isPresent, isRecord, isText } from '../lib/guards';
import type { JsonRecord } from '../lib/guards';
import { EXAMPLE_WEBSITE } from '../lib/settings';
import { argumentsProblem } from './launch-options';
import { isWorkspaceIcon } from './workspace';

export const MAX_NAME = 80;
export const MAX_DESCRIPTION = 300;
export const MAX_RESOURCES_PER_KIND = 30;
export const MAX_BOOKMARK = 131072;
const MAX_BROWSER_ID = 255;

export const messages = {
  name: 'Enter a workspace name of 1–80 characters.',
  description: 'Keep the description under 300 characters.',
  icon: 'Choose a valid workspace icon.',
  tooManyResources: 'Use at most 30 resources of each kind.',
  resourceIds: 'Resource identifiers must be unique.',
  applicationPath: 'Invalid application bundle path. Choose the application again.',
  applicationName: 'Use an application name of 1–100 characters without slashes, control characters, or a leading hyphen.',
  bundleId: 'Use a valid application bundle ID, e.g. com.apple.Safari.',
  browserId: 'Invalid source browser identifier.',
  websiteUrl: `Enter a complete website URL, e.g. ${EXAMPLE_WEBSITE}.`,
  websiteScheme: 'Websites must use HTTP or HTTPS without embedded credentials.',
  bookmark: 'Invalid saved folder permission. Choose the folder again.',
  securityScoped: 'Invalid folder permission. Choose the folder again.',
  folderPath: 'Use an absolute folder path or ~/Folder, without parent traversal.',
  timestamps: 'Invalid workspace timestamps.',
  openWith: 'Invalid Open With application. Choose the application again in Open With.',
} as const;

const DOTTED_IDENTIFIER = /^[A-Za-z0-9-]+(\.[A-Za-z0-9-]+)+$/;
// RFC 3339 date-time; the calendar values are then checked by Date.
const DATE_TIME = /^\d{4}-\d{2}-\d{2}[Tt ]\d{2}:\d{2}(:\d{2}(\.\d+)?)?([Zz]|[+-]\d{2}:\d{2})$/;

export function hasControlCharacter(text: string): boolean {
  for (let i = 0; i < text.length; i++) if (text.charCodeAt(i) < 0x20) return true;
  return false;
}

function hasParentSegment(path: string): boolean {
  return path.split('/').some((segment) => segment === '..');
}

function list(value: unknown): JsonRecord[] {
  return Array.isArray(value) ? (value as JsonRecord[]) : [];
}

export function isDottedIdentifier(value: string): boolean {
  return DOTTED_IDENTIFIER.test(value);
}

export function isDateTime(value: unknown): boolean {
  return isText(value) && DATE_TIME.test(value) && !Number.isNaN(Date.parse(value));
}

/** Application paths name an `.app` bundle or, on Linux, a `.desktop` entry. */
function isApplicationPath(path: unknown): boolean {
  return (
    isText(path) &&
    path.startsWith('/') &&
    (path.endsWith('.app') || path.endsWith('.desktop')) &&
    !hasParentSegment(path) &&
    !hasControlCharacter(path)
  );
}

function applicationProblem(app: JsonRecord): string | null {
  if (isPresent(app.path) && !isApplicationPath(app.path)) return messages.applicationPath;
  const name = app.name;
  if (!isText(name) || name.trim() === '' || name.length > 100 || name.startsWith('-') || name.includes('/') || hasControlCharacter(name)) {
    return messages.applicationName;
  }
  const bundleId = app.bundleId;
  if (bundleId !== null && !(isText(bundleId) && isDottedIdentifier(bundleId))) {
    return messages.bundleId;
  }
  if (app.arguments !== undefined) return argumentsProblem(app.arguments);
  return null;
}

/** An Open With choice names an application by its path; null or absent is the default. */
function openWithProblem(openWith: unknown): string | null {
  if (!isPresent(openWith)) return null;
  const ok =
    isRecord(openWith) &&
    isApplicationPath(openWith.path) &&
    applicationProblem({ name: openWith.name, path: openWith.path, bundleId: openWith.bundleId ?? null }) === null;
  return ok ? null : messages.openWith;
}

function websiteProblem(site: JsonRecord): string | null {
  const browserId = site.browserId;
  if (browserId !== undefined && !(isText(browserId) && browserId.length <= MAX_BROWSER_ID && isDottedIdentifier(browserId))) {
    return messages.browserId;
  }
  let url: URL;
  try {
    url = new URL(String(site.url));
  } catch {
    return messages.websiteUrl;
  }
  if ((url.protocol !== 'http:' && url.protocol !== 'https:') || url.username || url.password) {
    return messages.websiteScheme;
  }
  return openWithProblem(site.openWith);
}

function folderProblem(folder: JsonRecord): string | null {
  const bookmark = folder.bookmark;
  if (isPresent(bookmark) && !(isText(bookmark) && bookmark.length <= MAX_BOOKMARK)) {
    return messages.bookmark;
  }
  if (folder.securityScoped !== undefined && typeof folder.securityScoped !== 'boolean') {
    return messages.securityScoped;
  }
  const path = folder.path;
  if (!isText(path) || !(path.startsWith('/') || path.startsWith('~/')) || hasControlCharacter(path) || hasParentSegment(path)) {
    return messages.folderPath;
  }
  return openWithProblem(folder.openWith);
}

export function checkWorkspace(workspace: unknown): string | null {
  const w = (workspace ?? {}) as JsonRecord;
  const { id, name, description } = w;
  if (!isText(id) || id === '' || !isText(name) || name.trim() === '' || name.length > MAX_NAME) {
    return messages.name;
  }
  if (isText(description) && description.length > MAX_DESCRIPTION) return messages.description;
  if (!isWorkspaceIcon(w.icon)) return messages.icon;

  const applications = list(w.applications);
  const websites = list(w.websites);
  const folders = list(w.folders);
  if ([applications, websites, folders].some((l) => l.length > MAX_RESOURCES_PER_KIND)) {
    return messages.tooManyResources;
  }

  const ids = [...applications, ...websites, ...folders].map((entry) => entry?.id);
  if (ids.some((rid) => !isText(rid) || rid === '') || new Set(ids).size !== ids.length) {
    return messages.resourceIds;
  }

  for (const app of applications) {
    const problem = applicationProblem(app);
    if (problem) return problem;
  }
  for (const site of websites) {
    const problem = websiteProblem(site);
    if (problem) return problem;
  }
  for (const folder of folders) {
    const problem = folderProblem(folder);
    if (problem) return problem;
  }

  if (!isDateTime(w.createdAt) || !isDateTime(w.updatedAt)) return messages.timestamps;
  return null;
}
