// The only code that knows the desktop shell's marker `window.__QUILLMAR__`. Its presence at
// start means desktop mode for the life of the page. Calls reject with a plain message string.

import { settled } from '../lib/failure';
import type { FolderRequest } from '../model/folders';

/** Every command of the backend's command table. */
export const COMMANDS = [
  'list_workspaces',
  'save_workspace',
  'remove_workspace',
  'launch_workspace',
  'discover_applications',
  'detect_running_applications',
  'application_icon',
  'folder_icon',
  'website_icon',
  'inspect_folders',
  'select_folders',
  'import_browser_tabs',
  'authorize_firefox_tabs',
  'check_app_updates',
  'open_update_page',
] as const;

export type Command = (typeof COMMANDS)[number];

export interface CommandArgs {
  list_workspaces: undefined;
  save_workspace: { workspace: unknown };
  remove_workspace: { workspaceId: string };
  launch_workspace: { workspaceId: string };
  discover_applications: undefined;
  detect_running_applications: undefined;
  application_icon: { id: string };
  folder_icon: { path: string; bookmark?: string | null; securityScoped?: boolean | null };
  website_icon: { url: string; favicon?: string | null };
  inspect_folders: { folders: FolderRequest[] };
  select_folders: { existing: FolderRequest[] };
  import_browser_tabs: { browserId: string };
  authorize_firefox_tabs: undefined;
  check_app_updates: undefined;
  open_update_page: { page: string };
}

export interface QuillmarShell {
  invoke(command: string, args?: Record<string, unknown>): Promise<unknown>;
  listen(event: string, handler: (payload: unknown) => void): Promise<() => void>;
  emit(event: string, payload?: unknown): Promise<void>;
  deepLink: {
    getCurrent(): Promise<string[] | null>;
    onOpenUrl(handler: (urls: string[]) => void): Promise<() => void>;
  };
  app: {
    getName(): Promise<string>;
    getVersion(): Promise<string>;
    getIdentifier(): Promise<string>;
    /** The maker's website, the build's setting. */
    website?: string;
  };
  window: { innerSize(): Promise<{ width: number; height: number }> };
}

declare global {
  interface Window {
    __QUILLMAR__?: QuillmarShell;
  }
}

const shell: QuillmarShell | null =
  typeof window !== 'undefined' && window.__QUILLMAR__ ? window.__QUILLMAR__ : null;

export const isDesktop: boolean = shell !== null;

/** The maker's website as the desktop build knows it; null in browser mode. */
export const makerWebsite: string | null =
  typeof shell?.app?.website === 'string' && shell.app.website ? shell.app.website : null;

function requireShell(): QuillmarShell {
  if (!shell) throw 'The Quillmar desktop app is required for this action.';
  return shell;
}

export type ArgsOf<C extends Command> = CommandArgs[C] extends undefined ? [] : [CommandArgs[C]];

/** Sends one command; the reply is raw JSON (commands.ts decodes it). */
export function invoke<C extends Command>(command: C, ...args: ArgsOf<C>): Promise<unknown> {
  const payload = (args[0] ?? {}) as Record<string, unknown>;
  return settled(() => requireShell().invoke(command, payload));
}

export function listen(event: string, handler: (payload: unknown) => void): Promise<() => void> {
  return settled(() => requireShell().listen(event, handler));
}

export const deepLink = {
  /** Links the program was started with, or that arrived before the page asked. */
  getCurrent(): Promise<string[] | null> {
    return settled(() => requireShell().deepLink.getCurrent());
  },
  onOpenUrl(handler: (urls: string[]) => void): Promise<() => void> {
    return settled(() => requireShell().deepLink.onOpenUrl(handler));
  },
};
