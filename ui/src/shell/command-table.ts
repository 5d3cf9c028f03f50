// The backend's command table as the page sends it: every command's name and the arguments it
// takes. The argument types are precise at compile time (a wrong shape does not type-check), and
// `ARGUMENTS` restates the backend's keys and JSON types so that every call is also checked where
// it leaves the page (a unit test compares it with the backend's table).

import type { FolderRequest } from '../model/folders';
import type { OpenWithKind } from '../model/launch-options';
import type { Workspace } from '../model/workspace';

/** Every command of the backend's command table, in its order. */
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
  'list_open_with_applications',
  'window_layout_support',
  'capture_window_layout',
  'close_workspace',
  'remember_first_screen',
] as const;

export type Command = (typeof COMMANDS)[number];

export interface CommandArgs {
  list_workspaces: undefined;
  save_workspace: { workspace: Workspace };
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
  list_open_with_applications: { kind: OpenWithKind };
  window_layout_support: undefined;
  capture_window_layout: { workspaceId: string };
  close_workspace: { workspaceId: string };
  remember_first_screen: { markup: string; workspaces: Workspace[] };
}

export type ArgsOf<C extends Command> = CommandArgs[C] extends undefined ? [] : [CommandArgs[C]];

/** The JSON types of the backend's table; `any` takes every value, null included. */
export type ArgumentType = 'string' | 'boolean' | 'array' | 'any';

type TypeOf<V> = [NonNullable<V>] extends [string]
  ? 'string'
  : [NonNullable<V>] extends [boolean]
    ? 'boolean'
    : [NonNullable<V>] extends [readonly unknown[]]
      ? 'array'
      : 'any';

/** One argument: its JSON type, and whether it may be absent or null. */
type ArgumentRule<V> = { type: TypeOf<V>; optional: undefined extends V ? true : false };

type ArgumentRules<A> = A extends undefined ? Record<string, never> : { [K in keyof A]-?: ArgumentRule<A[K]> };

const required = <T extends ArgumentType>(type: T) => ({ type, optional: false as const });
const optional = <T extends ArgumentType>(type: T) => ({ type, optional: true as const });

/** The arguments of every command; the types above decide which entries this table must have. */
export const ARGUMENTS: { [C in Command]: ArgumentRules<CommandArgs[C]> } = {
  list_workspaces: {},
  save_workspace: { workspace: required('any') },
  remove_workspace: { workspaceId: required('string') },
  launch_workspace: { workspaceId: required('string') },
  discover_applications: {},
  detect_running_applications: {},
  application_icon: { id: required('string') },
  folder_icon: { path: required('string'), bookmark: optional('string'), securityScoped: optional('boolean') },
  website_icon: { url: required('string'), favicon: optional('string') },
  inspect_folders: { folders: required('array') },
  select_folders: { existing: required('array') },
  import_browser_tabs: { browserId: required('string') },
  authorize_firefox_tabs: {},
  check_app_updates: {},
  open_update_page: { page: required('string') },
  list_open_with_applications: { kind: required('string') },
  window_layout_support: {},
  capture_window_layout: { workspaceId: required('string') },
  close_workspace: { workspaceId: required('string') },
  remember_first_screen: { markup: required('string'), workspaces: required('array') },
};

function hasType(value: unknown, type: ArgumentType): boolean {
  if (type === 'array') return Array.isArray(value);
  if (type === 'any') return true;
  return typeof value === type;
}

/**
 * The first problem of the arguments of `command`, or null when the backend's table accepts them.
 * Stricter than the backend in one way: a key the table does not list is a mistake of the page.
 */
export function argumentProblem(command: Command, args: Record<string, unknown>): string | null {
  const rules: Record<string, { type: ArgumentType; optional: boolean }> = ARGUMENTS[command];
  const unknown = Object.keys(args).find((key) => !(key in rules));
  if (unknown !== undefined) return `${command} takes no argument ${unknown}`;
  for (const [key, rule] of Object.entries(rules)) {
    const value = args[key];
    const absent = value === undefined || (value === null && rule.type !== 'any');
    if (absent ? !rule.optional : !hasType(value, rule.type))
      return `${command} needs ${key} as ${rule.optional ? 'an optional ' : ''}${rule.type}`;
  }
  return null;
}
