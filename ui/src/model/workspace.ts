// The workspace record as the user interface holds it. Members the interface does not know are
// kept on the object unchanged and written back on save.

import type { OpenWith } from './launch-options';

export const WORKSPACE_ICONS = ['code', 'briefcase', 'palette', 'book', 'sparkles', 'app'] as const;
export type WorkspaceIcon = (typeof WORKSPACE_ICONS)[number];

export interface Application {
  id: string;
  name: string;
  bundleId: string | null;
  path?: string | null;
  /** Handed to the application as they are; absent or empty: none. */
  arguments?: string[];
  [member: string]: unknown;
}

export interface Website {
  id: string;
  url: string;
  label: string;
  browserId?: string;
  openWith?: OpenWith | null;
  [member: string]: unknown;
}

export interface Folder {
  id: string;
  path: string;
  bookmark?: string | null;
  securityScoped?: boolean;
  openWith?: OpenWith | null;
  [member: string]: unknown;
}

export interface Workspace {
  id: string;
  name: string;
  description: string;
  icon: string;
  accent: string;
  createdAt: string;
  updatedAt: string;
  applications: Application[];
  websites: Website[];
  folders: Folder[];
  snapshot?: null;
  shortcut?: unknown;
  /** Where the windows were when captured; read with readWindowLayout (window-layout.ts). */
  windowLayout?: unknown;
  [member: string]: unknown;
}

export interface LaunchResult {
  resource: string;
  error: string | null;
  /** Something to say about an accepted request, e.g. where its window was arranged; never a failure. */
  note?: string;
}

export function isWorkspaceIcon(value: unknown): value is WorkspaceIcon {
  return typeof value === 'string' && (WORKSPACE_ICONS as readonly string[]).includes(value);
}
