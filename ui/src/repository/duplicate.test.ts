import { describe, expect, it } from 'vitest';
import { duplicateWorkspace } from './duplicate';
import { sampleWorkspaces } from '../model/samples';
import { fixtureWorkspace } from '../model/test-fixtures';
import { checkWorkspace } from '../model/workspace-check';

const UUID = /^[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}$/;

describe('duplicateWorkspace', () => {
  it('copies Design with new ids everywhere and equal new timestamps', () => {
    const design = sampleWorkspaces()[2];
    const copy = duplicateWorkspace({ ...design, shortcut: 'cmd-3', extra: { kept: true } });
    expect(copy.name).toBe('Design Copy');
    expect(copy.id).toMatch(UUID);
    expect(copy.applications.map((a) => a.id).every((id) => UUID.test(id))).toBe(true);
    expect(copy.applications.map((a) => a.name)).toEqual(design.applications.map((a) => a.name));
    expect(copy.createdAt).toBe(copy.updatedAt);
    expect(copy.createdAt).not.toBe(design.createdAt);
    expect(copy).not.toHaveProperty('shortcut');
    expect(copy.snapshot).toBeNull();
    expect(copy.extra).toEqual({ kept: true });
    expect(design.name).toBe('Design');
    expect(checkWorkspace(copy)).toBeNull();
  });

  it('keeps resource fields and renews every resource id', () => {
    const source = fixtureWorkspace({ folders: [{ id: 'f1', path: '/tmp', bookmark: 'AAAA', securityScoped: true }] });
    const copy = duplicateWorkspace(source);
    expect(copy.folders[0]).toMatchObject({ path: '/tmp', bookmark: 'AAAA', securityScoped: true });
    expect(copy.websites[0]).toMatchObject({ url: source.websites[0].url, label: 'Docs' });
    const ids = [...copy.applications, ...copy.websites, ...copy.folders].map((e) => e.id);
    expect(ids.some((id) => ['a1', 's1', 'f1'].includes(id))).toBe(false);
    expect(new Set(ids).size).toBe(3);
  });

  it('points the window layout at the renewed entries and leaves an unreadable layout as it was', () => {
    const window_ = { label: 'Notes', class: 'notes', instance: 'notes', title: 'Notes', monitor: 'screen', desktop: 0 };
    const place = { x: 0, y: 0, width: 400, height: 300, maximized: false, fullscreen: false, minimized: false, above: false };
    const layout = {
      capturedAt: '2026-12-17T09:00:00Z',
      system: 'x11',
      moveRunningWindows: true,
      monitors: [{ name: 'screen', x: 0, y: 0, width: 1600, height: 1000 }],
      desktops: [],
      windows: [
        { ...window_, ...place, resourceId: 'a1' },
        { ...window_, ...place, resourceId: 'gone' },
      ],
    };
    const copy = duplicateWorkspace(fixtureWorkspace({ windowLayout: layout }));
    const windows = (copy.windowLayout as typeof layout).windows;
    expect(windows.map((w) => w.resourceId)).toEqual([copy.applications[0].id, 'gone']);
    expect(windows[0]).toEqual({ ...layout.windows[0], resourceId: copy.applications[0].id });

    const damaged = { ...layout, windows: 'all of them' };
    expect(duplicateWorkspace(fixtureWorkspace({ windowLayout: damaged })).windowLayout).toEqual(damaged);
  });

  it.each([
    ['an 80-character name keeps its first 73', 'x'.repeat(80), `${'x'.repeat(73)} Copy`],
    ['a short name', 'Notes', 'Notes Copy'],
    ['a pair of surrogates at the cut is not split', `${'x'.repeat(72)}😀tail`, `${'x'.repeat(72)} Copy`],
  ])('%s', (_description, name, expected) => {
    const copy = duplicateWorkspace(fixtureWorkspace({ name }));
    expect(copy.name).toBe(expected);
    expect(copy.name.length).toBeLessThanOrEqual(80);
  });
});

describe('newWorkspace', () => {
  it('starts empty with the app icon and equal current timestamps, and needs a name to be saved', async () => {
    const { newWorkspace } = await import('./new-workspace');
    const w = newWorkspace();
    expect(w).toMatchObject({
      name: '',
      description: '',
      icon: 'app',
      accent: 'persimmon',
      applications: [],
      websites: [],
      folders: [],
      snapshot: null,
    });
    expect(w.id).toMatch(UUID);
    expect(w.createdAt).toBe(w.updatedAt);
    expect(w.createdAt).toMatch(/^\d{4}-\d{2}-\d{2}T\d{2}:\d{2}:\d{2}\.\d{3}Z$/);
    expect(checkWorkspace(w)).toBe('Enter a workspace name of 1–80 characters.');
    expect(checkWorkspace({ ...w, name: 'Reading' })).toBeNull();
  });
});
