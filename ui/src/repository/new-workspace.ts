import { newId, nowTimestamp } from '../lib/ids';
import type { Workspace } from '../model/workspace';

/** The starting point of "New Workspace" and "Create Workspace". */
export function newWorkspace(): Workspace {
  const now = nowTimestamp();
  return {
    id: newId(),
    name: '',
    description: '',
    icon: 'app',
    accent: 'persimmon',
    createdAt: now,
    updatedAt: now,
    applications: [],
    websites: [],
    folders: [],
    snapshot: null,
  };
}
