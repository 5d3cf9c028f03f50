// Workspace records for the browser tests, as the backend or the browser library holds them.

export const stamp = '2026-11-04T16:20:00.000Z';

/** A workspace without resources; `extra` sets or adds any member. */
export function workspaceRecord(id: string, name: string, extra: Record<string, unknown> = {}) {
  return {
    id,
    name,
    description: 'As saved.',
    icon: 'code',
    accent: 'persimmon',
    createdAt: stamp,
    updatedAt: stamp,
    applications: [] as unknown[],
    websites: [] as unknown[],
    folders: [] as unknown[],
    snapshot: null,
    ...extra,
  };
}
