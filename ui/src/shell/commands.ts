// The typed command boundary: every command's reply is decoded and checked here, where it enters
// the page, and the rest of the page trusts the type. A reply of the wrong shape fails the call
// with a message the user sees; it never turns into an empty or partial result.

import { isPresent, isRecord, isText } from '../lib/guards';
import type { Discovery, InstalledApplication } from '../model/applications';
import type { OpenWithApplication } from '../model/launch-options';
import type { FolderStatus, SelectedFolder, Selection } from '../model/folders';
import type { BrowserTab, TabResult } from '../model/tabs';
import { asLoadedWorkspace } from '../model/loaded-check';
import type { LaunchResult, Workspace } from '../model/workspace';
import type { CloseOutcome, LayoutSupport } from '../model/window-layout';
import { decodeUpdateCheck } from '../model/updates';
import type { UpdateCheck } from '../model/updates';
import { invoke } from './bridge';
import type { ArgsOf, Command } from './command-table';

export interface CommandResults {
  list_workspaces: Workspace[];
  save_workspace: null;
  remove_workspace: null;
  launch_workspace: LaunchResult[];
  select_folders: Selection;
  inspect_folders: FolderStatus[];
  check_app_updates: UpdateCheck;
  open_update_page: null;
  discover_applications: Discovery;
  detect_running_applications: Discovery;
  application_icon: string;
  folder_icon: string;
  website_icon: string;
  import_browser_tabs: TabResult;
  /** Nothing when the user gave no access. */
  authorize_firefox_tabs: TabResult | null;
  /** Sorted by name. */
  list_open_with_applications: OpenWithApplication[];
  window_layout_support: LayoutSupport;
  /** The stored workspace with its new layout. */
  capture_window_layout: Workspace;
  close_workspace: CloseOutcome;
  remember_first_screen: null;
}

export type ResultOf<C extends Command> = CommandResults[C];

export const BAD_LIST_REPLY = 'Saved workspace data has an unsupported format.';

export function unexpectedReply(command: Command): string {
  return `Quillmar sent an answer to ${command} that this window cannot read.`;
}

/** Thrown by a decoder; turned into the command's message by `call`. */
class WrongShape {}

function require_<T>(ok: boolean, value: T): T {
  if (!ok) throw new WrongShape();
  return value;
}

function listOf<T>(reply: unknown, item: (value: unknown) => T): T[] {
  return require_(Array.isArray(reply), reply as unknown[]).map(item);
}

const optionalText = (value: unknown) => value === undefined || isText(value);
const optionalFlag = (value: unknown) => value === undefined || typeof value === 'boolean';

const textOrNull = (value: unknown) => value === null || isText(value);

function launchResult(value: unknown): LaunchResult {
  const ok = isRecord(value) && isText(value.resource) && textOrNull(value.error) && (!isPresent(value.note) || isText(value.note));
  const { resource, error, note } = require_(ok, value as { resource: string; error: string | null; note?: string | null });
  return isText(note) ? { resource, error, note } : { resource, error };
}

function layoutSupport(value: unknown): LayoutSupport {
  const ok = isRecord(value) && typeof value.available === 'boolean' && textOrNull(value.system) && textOrNull(value.reason);
  const { available, system, reason } = require_(ok, value as unknown as LayoutSupport);
  return { available, system, reason };
}

function closeOutcome(value: unknown): CloseOutcome {
  const ok = isRecord(value) && Array.isArray(value.closed) && value.closed.every(isText) && (!isPresent(value.note) || isText(value.note));
  const checked = require_(ok, value as { closed: string[]; stillOpen: unknown; note?: string | null });
  const stillOpen = listOf(checked.stillOpen, (entry) => {
    const open = isRecord(entry) && isText(entry.resource) && isText(entry.title);
    return require_(open, entry as { resource: string; title: string });
  });
  return { closed: checked.closed, stillOpen, note: checked.note ?? null };
}

function selectedFolder(value: unknown): SelectedFolder {
  const ok =
    isRecord(value) &&
    isText(value.path) &&
    optionalText(value.name) &&
    optionalText(value.bookmark) &&
    optionalFlag(value.securityScoped) &&
    optionalText(value.existingId);
  return require_(ok, value as SelectedFolder);
}

function selection(value: unknown): Selection {
  const ok = isRecord(value) && typeof value.canceled === 'boolean' && Array.isArray(value.warnings) && value.warnings.every(isText);
  const checked = require_(ok, value as { canceled: boolean; warnings: string[]; folders: unknown });
  return { canceled: checked.canceled, warnings: checked.warnings, folders: listOf(checked.folders, selectedFolder) };
}

function folderStatus(value: unknown): FolderStatus {
  const ok =
    isRecord(value) &&
    isText(value.id) &&
    isText(value.path) &&
    isText(value.name) &&
    (!isPresent(value.error) || isText(value.error)) &&
    optionalText(value.bookmark) &&
    optionalFlag(value.securityScoped);
  const status = require_(ok, value as unknown as FolderStatus);
  return { ...status, error: status.error ?? null };
}

function installedApplication(value: unknown): InstalledApplication {
  const ok =
    isRecord(value) && isText(value.id) && isText(value.name) && (value.bundleId === null || isText(value.bundleId)) && isText(value.path);
  return require_(ok, value as unknown as InstalledApplication);
}

function openWithApplication(value: unknown): OpenWithApplication {
  const ok =
    isRecord(value) &&
    isText(value.name) &&
    isText(value.path) &&
    (value.bundleId === null || isText(value.bundleId)) &&
    typeof value.terminal === 'boolean';
  return require_(ok, value as unknown as OpenWithApplication);
}

function discovery(value: unknown): Discovery {
  const ok = isRecord(value) && Array.isArray(value.warnings) && value.warnings.every(isText);
  const checked = require_(ok, value as { warnings: string[]; applications: unknown });
  return { applications: listOf(checked.applications, installedApplication), warnings: checked.warnings };
}

function browserTab(value: unknown): BrowserTab {
  const ok =
    isRecord(value) &&
    isText(value.id) &&
    isText(value.url) &&
    isText(value.title) &&
    isText(value.browserId) &&
    optionalText(value.favicon) &&
    Number.isInteger(value.windowIndex);
  return require_(ok, value as unknown as BrowserTab);
}

function tabResult(value: unknown): TabResult {
  const ok = isRecord(value) && typeof value.running === 'boolean' && Number.isInteger(value.skipped);
  const checked = require_(ok, value as { running: boolean; skipped: number; tabs: unknown });
  return { tabs: listOf(checked.tabs, browserTab), running: checked.running, skipped: checked.skipped };
}

const text = (value: unknown): string => require_(isText(value), value as string);

const nothing = (value: unknown): null => require_(value === null || value === undefined, null);

const decoders: { [C in Command]: (reply: unknown) => CommandResults[C] } = {
  list_workspaces: (reply) => {
    // The loaded-workspace check's own messages say what is wrong with a stored workspace.
    if (!Array.isArray(reply)) throw BAD_LIST_REPLY;
    return reply.map(asLoadedWorkspace);
  },
  save_workspace: nothing,
  remove_workspace: nothing,
  launch_workspace: (reply) => listOf(reply, launchResult),
  select_folders: selection,
  inspect_folders: (reply) => listOf(reply, folderStatus),
  check_app_updates: (reply) => {
    const check = decodeUpdateCheck(reply);
    return require_(check !== null, check as UpdateCheck);
  },
  open_update_page: nothing,
  discover_applications: discovery,
  detect_running_applications: discovery,
  application_icon: text,
  folder_icon: text,
  website_icon: text,
  import_browser_tabs: tabResult,
  authorize_firefox_tabs: (reply) => (reply === null || reply === undefined ? null : tabResult(reply)),
  list_open_with_applications: (reply) => listOf(reply, openWithApplication),
  window_layout_support: layoutSupport,
  capture_window_layout: asLoadedWorkspace,
  close_workspace: closeOutcome,
  remember_first_screen: nothing,
};

/** Decodes a raw reply to `command`; throws one message string when its shape is wrong. */
export function decodeReply<C extends Command>(command: C, reply: unknown): ResultOf<C> {
  try {
    return decoders[command](reply);
  } catch (error) {
    if (error instanceof WrongShape) throw unexpectedReply(command);
    throw error;
  }
}

export type Call = <C extends Command>(command: C, ...args: ArgsOf<C>) => Promise<ResultOf<C>>;

/** Sends a command through the bridge and decodes its reply. */
export const call: Call = async (command, ...args) => decodeReply(command, await invoke(command, ...args));
