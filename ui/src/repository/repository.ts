// The workspace repository: every read and write of workspaces goes through here. Desktop mode
// calls the backend commands; browser mode keeps the library in local storage. Every failure is
// one message string.

import { resourceTotal } from '../lib/counts';
import { settled } from '../lib/failure';
import type { Call } from '../shell/commands';
import type { BrowserLibrary } from './browser-library';
import { duplicateWorkspace } from './duplicate';
import type { LaunchResult, Workspace } from '../model/workspace';
import { checkWorkspace } from '../model/workspace-check';
import { WriteQueue } from './write-queue';
import type { LockService } from './write-queue';

export const BROWSER_LAUNCH_REFUSED =
  'Native launching requires the Quillmar desktop app. Browser mode cannot open Mac applications or folders.';
export const EMPTY_LAUNCH_REFUSED = 'Add at least one resource before launching.';

export type RepositoryStore = { mode: 'desktop'; call: Call } | { mode: 'browser'; library: () => BrowserLibrary };

export interface WorkspaceRepository {
  readonly mode: 'desktop' | 'browser';
  list(): Promise<Workspace[]>;
  save(workspace: Workspace): Promise<void>;
  remove(id: string): Promise<void>;
  launch(workspace: Workspace): Promise<LaunchResult[]>;
  duplicate(workspace: Workspace): Workspace;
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
        return store.call('list_workspaces');
      }),

    save: (workspace) =>
      queue.run(() =>
        settled(async () => {
          const problem = checkWorkspace(workspace);
          if (problem) throw problem;
          if (store.mode === 'browser') browserLibrary().save(workspace);
          else await store.call('save_workspace', { workspace });
        }),
      ),

    remove: (id) =>
      settled(async () => {
        if (store.mode === 'browser') browserLibrary().remove(id);
        else await store.call('remove_workspace', { workspaceId: id });
      }),

    launch: (workspace) =>
      settled(async () => {
        if (store.mode === 'browser') throw BROWSER_LAUNCH_REFUSED;
        const problem = checkWorkspace(workspace);
        if (problem) throw problem;
        if (resourceTotal(workspace) === 0) throw EMPTY_LAUNCH_REFUSED;
        return store.call('launch_workspace', { workspaceId: workspace.id });
      }),

    duplicate: duplicateWorkspace,
  };
}
