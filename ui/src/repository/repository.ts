// The workspace repository: every read and write of workspaces goes through here. Desktop mode
// calls the backend commands; browser mode keeps the library in local storage. Every failure is
// one message string.

import { failureMessage } from '../shell/bridge';
import type { Command, CommandArgs } from '../shell/bridge';
import type { BrowserLibrary } from './browser-library';
import { duplicateWorkspace } from './duplicate';
import { asLoadedWorkspace } from './loaded-check';
import type { LaunchResult, Workspace } from './workspace';
import { checkWorkspace } from './workspace-check';
import { WriteQueue } from './write-queue';
import type { LockService } from './write-queue';

export const BROWSER_LAUNCH_REFUSED =
  'Native launching requires the Quillmar desktop app. Browser mode cannot open Mac applications or folders.';
export const EMPTY_LAUNCH_REFUSED = 'Add at least one resource before launching.';
const BAD_LIST_REPLY = 'Saved workspace data has an unsupported format.';

export type Invoke = <C extends Command>(command: C, ...args: CommandArgs[C] extends undefined ? [] : [CommandArgs[C]]) => Promise<unknown>;

export type RepositoryStore =
  | { mode: 'desktop'; invoke: Invoke }
  | { mode: 'browser'; library: () => BrowserLibrary };

export interface WorkspaceRepository {
  readonly mode: 'desktop' | 'browser';
  list(): Promise<Workspace[]>;
  save(workspace: Workspace): Promise<void>;
  remove(id: string): Promise<void>;
  launch(workspace: Workspace): Promise<LaunchResult[]>;
  duplicate(workspace: Workspace): Workspace;
}

function asLaunchResults(reply: unknown): LaunchResult[] {
  if (!Array.isArray(reply)) return [];
  return reply.map((item: { resource?: unknown; error?: unknown } | null) => ({
    resource: String(item?.resource ?? ''),
    error: item?.error === null || item?.error === undefined ? null : String(item.error),
  }));
}

/** Runs the body and turns anything it throws into one message string. */
async function settled<T>(body: () => T | Promise<T>): Promise<T> {
  try {
    return await body();
  } catch (error) {
    throw failureMessage(error);
  }
}

export function createRepository(store: RepositoryStore, locks: LockService | null): WorkspaceRepository {
  const queue = new WriteQueue(locks);
  let library: BrowserLibrary | null = null;
  const browserLibrary = (): BrowserLibrary => {
    if (store.mode !== 'browser') throw new Error('not in browser mode');
    library ??= store.library();
    return library;
  };

  return {
    mode: store.mode,

    list: () =>
      settled(async () => {
        if (store.mode === 'browser') return browserLibrary().read();
        const reply = await store.invoke('list_workspaces');
        if (!Array.isArray(reply)) throw BAD_LIST_REPLY;
        return reply.map(asLoadedWorkspace);
      }),

    save: (workspace) =>
      queue.run(() =>
        settled(async () => {
          const problem = checkWorkspace(workspace);
          if (problem) throw problem;
          if (store.mode === 'browser') browserLibrary().save(workspace);
          else await store.invoke('save_workspace', { workspace });
        }),
      ),

    remove: (id) =>
      settled(async () => {
        if (store.mode === 'browser') browserLibrary().remove(id);
        else await store.invoke('remove_workspace', { workspaceId: id });
      }),

    launch: (workspace) =>
      settled(async () => {
        if (store.mode === 'browser') throw BROWSER_LAUNCH_REFUSED;
        const problem = checkWorkspace(workspace);
        if (problem) throw problem;
        const count = workspace.applications.length + workspace.websites.length + workspace.folders.length;
        if (count === 0) throw EMPTY_LAUNCH_REFUSED;
        return asLaunchResults(await store.invoke('launch_workspace', { workspaceId: workspace.id }));
      }),

    duplicate: duplicateWorkspace,
  };
}
