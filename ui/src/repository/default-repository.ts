// The repository for this page: its mode is fixed by the shell's presence when the page starts.

import { isDesktop } from '../shell/bridge';
import { call } from '../shell/commands';
import { BrowserLibrary } from './browser-library';
import { createRepository } from './repository';
import type { WorkspaceRepository } from './repository';
import type { LockService } from './write-queue';

function pageLocks(): LockService | null {
  const locks = (globalThis.navigator as Navigator | undefined)?.locks;
  return locks ? (locks as unknown as LockService) : null;
}

export const repository: WorkspaceRepository = createRepository(
  isDesktop ? { mode: 'desktop', call } : { mode: 'browser', library: () => new BrowserLibrary(window.localStorage) },
  pageLocks(),
);
