import { describe, expect, it } from 'vitest';
import { checkWorkspace, messages } from '../model/workspace-check';
import type { BrowserTab } from '../model/tabs';
import type { InstalledApplication } from '../model/applications';
import { NOTHING_SELECTED, combinedTabs, detectedWorkspace, runningBrowsers, withEntry, withoutBrowserTicks } from './detection';
import type { TabEntry } from './detection';

const SAFARI = 'com.apple.Safari';
const CHROME = 'com.google.Chrome';
const tab = (browserId: string, n: number, url: string): BrowserTab => ({
  id: `${browserId}:${n}`,
  url,
  title: `Tab ${n}`,
  browserId,
  windowIndex: 1,
});
const read = (browserId: string, ...tabs: BrowserTab[]): TabEntry => ({ browserId, result: { tabs, running: true, skipped: 0 } });
const app = (name: string, bundleId: string | null, path: string): InstalledApplication => ({
  id: `running:${name}`,
  name,
  bundleId,
  path,
});

describe('the combined tab list', () => {
  it('offers an address open in two browsers only under the browser read first', () => {
    const safari = read(SAFARI, tab(SAFARI, 1, 'https://docs.example/'), tab(SAFARI, 2, 'https://mail.example/'));
    const chrome = read(CHROME, tab(CHROME, 1, 'https://docs.example'), tab(CHROME, 2, 'https://code.example/'));
    expect(combinedTabs([safari, chrome]).map((t) => t.id)).toEqual([`${SAFARI}:1`, `${SAFARI}:2`, `${CHROME}:2`]);
    expect(combinedTabs([chrome, safari]).map((t) => t.id)).toEqual([`${CHROME}:1`, `${CHROME}:2`, `${SAFARI}:2`]);
  });

  it('leaves out failed reads and addresses that cannot be saved', () => {
    const entries: TabEntry[] = [
      { browserId: CHROME, error: 'Chrome refused.' },
      read(SAFARI, tab(SAFARI, 1, 'file:///tmp/a.html'), tab(SAFARI, 2, 'https://me:pw@a.example/'), tab(SAFARI, 3, 'https://a.example/')),
    ];
    expect(combinedTabs(entries).map((t) => t.id)).toEqual([`${SAFARI}:3`]);
  });

  it('a new read of a browser moves it last, so the other browser now offers the shared address', () => {
    const safari = read(SAFARI, tab(SAFARI, 1, 'https://docs.example/'));
    const chrome = read(CHROME, tab(CHROME, 1, 'https://docs.example/'));
    const entries = withEntry([safari, chrome], read(SAFARI, tab(SAFARI, 1, 'https://docs.example/')));
    expect(entries.map((e) => e.browserId)).toEqual([CHROME, SAFARI]);
    expect(combinedTabs(entries).map((t) => t.id)).toEqual([`${CHROME}:1`]);
  });

  it('re-reading a browser clears only its own ticks', () => {
    const ticks = new Set([`${SAFARI}:1`, `${SAFARI}:2`, `${CHROME}:1`, `${SAFARI}x:1`]);
    expect([...withoutBrowserTicks(ticks, SAFARI)]).toEqual([`${CHROME}:1`, `${SAFARI}x:1`]);
  });

  it('finds the running supported browsers in the supported order', () => {
    const running = [
      app('Chrome', CHROME, '/opt/chrome.desktop'),
      app('Editor', 'org.example.Editor', '/e.desktop'),
      app('Safari', SAFARI, '/s.app'),
    ];
    expect(runningBrowsers(running).map((b) => b.name)).toEqual(['Safari', 'Google Chrome']);
  });
});

describe('the detected workspace', () => {
  const folder = { id: 'chosen-1', path: '/home/zoe/Projects', bookmark: 'Ym0=', securityScoped: false };

  it('saves only a folder as a workspace with that folder and nothing else', () => {
    const workspace = detectedWorkspace({ name: '  Current Workspace ', applications: [], tabs: [], folders: [folder] });
    expect(workspace).toMatchObject({
      name: 'Current Workspace',
      description: 'Saved from your current flow.',
      icon: 'app',
      accent: 'persimmon',
      snapshot: null,
      applications: [],
      websites: [],
      folders: [{ path: folder.path, bookmark: folder.bookmark, securityScoped: false }],
    });
    if (typeof workspace === 'string') throw new Error(workspace);
    expect(workspace.folders[0].id).not.toBe('chosen-1');
    expect(workspace.createdAt).toBe(workspace.updatedAt);
    expect(checkWorkspace(workspace)).toBeNull();
  });

  it('adds applications once and websites with their source browser', () => {
    const notes = app('Notes', 'org.gnome.Notes', '/usr/share/applications/org.gnome.Notes.desktop');
    const workspace = detectedWorkspace({
      name: 'Now',
      applications: [notes, { ...notes, id: 'again' }],
      tabs: [tab(SAFARI, 1, 'https://a.example'), tab(CHROME, 1, 'https://a.example/')],
      folders: [],
    });
    if (typeof workspace === 'string') throw new Error(workspace);
    expect(workspace.applications).toEqual([{ id: expect.any(String), name: 'Notes', bundleId: 'org.gnome.Notes', path: notes.path }]);
    expect(workspace.websites).toEqual([{ id: expect.any(String), url: 'https://a.example', label: 'Tab 1', browserId: SAFARI }]);
  });

  it.each<[string, Parameters<typeof detectedWorkspace>[0], string]>([
    ['nothing chosen', { name: 'Now', applications: [], tabs: [], folders: [] }, NOTHING_SELECTED],
    ['a name of spaces only', { name: '   ', applications: [], tabs: [], folders: [folder] }, messages.name],
  ])('%s fails with its message', (_, detected, message) => {
    const workspace = detectedWorkspace(detected);
    expect(typeof workspace === 'string' ? workspace : checkWorkspace(workspace)).toBe(message);
  });
});
