// Small workspaces for tests.

import type { Workspace } from './workspace';

export function fixtureWorkspace(overrides: Partial<Workspace> = {}): Workspace {
  return {
    id: 'w1',
    name: 'Writing',
    description: 'Drafts and notes.',
    icon: 'book',
    accent: 'persimmon',
    createdAt: '2026-10-01T09:00:00.000Z',
    updatedAt: '2026-10-02T10:30:00.000Z',
    applications: [{ id: 'a1', name: 'Notes', bundleId: 'com.apple.Notes', path: '/Applications/Notes.app' }],
    websites: [{ id: 's1', url: 'https://example.org/docs', label: 'Docs' }],
    folders: [{ id: 'f1', path: '~/Documents/Drafts' }],
    snapshot: null,
    ...overrides,
  };
}

export function manyFolders(count: number): Workspace['folders'] {
  return Array.from({ length: count }, (_, i) => ({ id: `f${i}`, path: `/tmp/f${i}` }));
}
