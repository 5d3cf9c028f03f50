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

const still = { maximized: false, fullscreen: false, minimized: false, above: false };

/** A window of a stored layout: its entry, label, desktop, frame [x, y, width, height] and states. */
export function layoutWindow(resourceId: string, label: string, desktop: number, box: number[], states = {}) {
  const [x, y, width, height] = box;
  const instance = label.toLowerCase();
  return {
    resourceId,
    label,
    class: 'XTerm',
    instance,
    title: label,
    monitor: 'screen',
    desktop,
    x,
    y,
    width,
    height,
    ...still,
    ...states,
  };
}

/** A layout as a capture stores it: one monitor, two desktops, a maximised terminal and an editor. */
export const storedLayout = {
  capturedAt: '2026-12-17T09:00:00Z',
  system: 'x11',
  moveRunningWindows: true,
  monitors: [{ name: 'screen', x: 0, y: 0, width: 1600, height: 1000 }],
  desktops: [
    { number: 0, name: 'one' },
    { number: 1, name: 'two' },
  ],
  windows: [
    layoutWindow('t-term', 'Terminal', 0, [0, 0, 1600, 1000], { maximized: true }),
    layoutWindow('t-edit', 'Editor', 1, [100, 80, 700, 500]),
  ],
};
