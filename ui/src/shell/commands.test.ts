import { describe, expect, it } from 'vitest';
import { fixtureWorkspace } from '../model/test-fixtures';
import type { Command } from './command-table';
import { BAD_LIST_REPLY, decodeReply, unexpectedReply } from './commands';

describe('decodeReply', () => {
  it.each<[string, Command, unknown, unknown]>([
    [
      'a launch report',
      'launch_workspace',
      [
        { resource: 'Notes', error: null },
        { resource: 'Figma', error: 'Not found' },
      ],
      null,
    ],
    ['an empty launch report', 'launch_workspace', [], null],
    ['a cancelled selection', 'select_folders', { folders: [], warnings: [], canceled: true }, null],
    [
      'a selection with a re-chosen folder',
      'select_folders',
      {
        folders: [{ path: '/p', bookmark: 'Ym0=', securityScoped: false, name: 'p', existingId: 'f1' }],
        warnings: ['Skipped /x'],
        canceled: false,
      },
      null,
    ],
    ['a save', 'save_workspace', null, null],
    ['an update check', 'check_app_updates', { currentVersion: '0.1.18', release: { version: '0.2.0', notes: ['One'] } }, null],
    ['an opened page', 'open_update_page', null, null],
    [
      'a discovery',
      'discover_applications',
      {
        applications: [{ id: 'a1', name: 'Notes', bundleId: null, path: '/usr/share/applications/notes.desktop' }],
        warnings: ['Skipped /opt'],
      },
      null,
    ],
    ['no running application', 'detect_running_applications', { applications: [], warnings: [] }, null],
    ['an icon', 'application_icon', 'data:image/png;base64,iVBORw0KGgo=', null],
    [
      'a tab read',
      'import_browser_tabs',
      {
        tabs: [
          {
            id: 'org.chromium.Chromium:0:0',
            url: 'https://a.test/',
            title: 'A',
            browserId: 'org.chromium.Chromium',
            windowIndex: 1,
            favicon: 'https://a.test/f.ico',
          },
        ],
        running: true,
        skipped: 2,
      },
      null,
    ],
    ['a Firefox access given no folder', 'authorize_firefox_tabs', null, null],
    [
      'the applications that open folders',
      'list_open_with_applications',
      [
        { name: 'Code', path: '/usr/share/applications/code.desktop', bundleId: 'com.visualstudio.code', terminal: false },
        { name: 'XTerm', path: '/usr/share/applications/xterm.desktop', bundleId: null, terminal: true },
      ],
      null,
    ],
    [
      'a launch report with a note beside an accepted request',
      'launch_workspace',
      [{ resource: 'Terminal', error: null, note: 'Arranged on desktop 2' }],
      null,
    ],
    ['window layouts available', 'window_layout_support', { available: true, system: 'x11', reason: null }, null],
    [
      'window layouts unavailable',
      'window_layout_support',
      { available: false, system: null, reason: 'No window manager is running on this display' },
      null,
    ],
    [
      'a closed workspace with a window still open',
      'close_workspace',
      { closed: ['Terminal'], stillOpen: [{ resource: 'Editor', title: 'notes.txt' }], note: null },
      null,
    ],
  ])('passes %s through', (_name, command, reply) => {
    expect(decodeReply(command, reply)).toEqual(reply);
  });

  it('reads a launch note of null as none, and a close reply without a note as one without', () => {
    expect(decodeReply('launch_workspace', [{ resource: 'A', error: null, note: null }])).toEqual([{ resource: 'A', error: null }]);
    expect(decodeReply('close_workspace', { closed: [], stillOpen: [] })).toEqual({ closed: [], stillOpen: [], note: null });
  });

  it('checks the workspace a capture returns', () => {
    const captured = fixtureWorkspace({ windowLayout: { any: 'member' } });
    expect(decodeReply('capture_window_layout', captured)).toEqual(captured);
    expect(() => decodeReply('capture_window_layout', { ...captured, folders: [{ id: 'x' }] })).toThrow('Invalid saved folder.');
  });

  it('reads a folder status without an error member as one without error', () => {
    const status = { id: 'f1', path: '/p', securityScoped: false, name: 'p' };
    expect(decodeReply('inspect_folders', [status])).toEqual([{ ...status, error: null }]);
  });

  it.each<[string, Command, unknown]>([
    ['a launch reply that is not a list', 'launch_workspace', { results: [] }],
    ['a launch reply of null', 'launch_workspace', null],
    ['a launch result without its resource', 'launch_workspace', [{ error: null }]],
    ['a launch result with a numeric error', 'launch_workspace', [{ resource: 'Notes', error: 1 }]],
    ['a launch result with a note that is not text', 'launch_workspace', [{ resource: 'Notes', error: null, note: {} }]],
    ['a layout support without its flag', 'window_layout_support', { system: 'x11', reason: null }],
    ['a layout support with a numeric reason', 'window_layout_support', { available: false, system: null, reason: 3 }],
    ['a close reply without its closed list', 'close_workspace', { stillOpen: [] }],
    ['a close reply naming a still-open window without its title', 'close_workspace', { closed: [], stillOpen: [{ resource: 'A' }] }],
    ['a close reply listing names that are not text', 'close_workspace', { closed: [1], stillOpen: [] }],
    ['a selection without canceled', 'select_folders', { folders: [], warnings: [] }],
    ['a selection whose folders are not a list', 'select_folders', { folders: null, warnings: [], canceled: false }],
    ['a selected folder without a path', 'select_folders', { folders: [{ name: 'p' }], warnings: [], canceled: false }],
    [
      'a selected folder with a numeric bookmark',
      'select_folders',
      { folders: [{ path: '/p', bookmark: 7 }], warnings: [], canceled: false },
    ],
    ['a warning that is not text', 'select_folders', { folders: [], warnings: [1], canceled: false }],
    ['a folder check that is not a list', 'inspect_folders', { id: 'f1' }],
    ['a folder status without a name', 'inspect_folders', [{ id: 'f1', path: '/p' }]],
    ['a save answered with data', 'save_workspace', { saved: true }],
    ['an update check without its release', 'check_app_updates', { currentVersion: '0.1.18' }],
    ['a discovery whose applications are not a list', 'discover_applications', { applications: 3, warnings: [] }],
    [
      'a discovered application without a path',
      'detect_running_applications',
      { applications: [{ id: 'a', name: 'A', bundleId: null }], warnings: [] },
    ],
    ['an icon that is not text', 'website_icon', { url: 'data:' }],
    [
      'a tab without its window',
      'import_browser_tabs',
      { tabs: [{ id: 'x:1', url: 'https://a.test/', title: 'A', browserId: 'x' }], running: true, skipped: 0 },
    ],
    ['a tab read without its skipped count', 'authorize_firefox_tabs', { tabs: [], running: true }],
    [
      'an update check with a note that is not text',
      'check_app_updates',
      { currentVersion: '0.1.18', release: { version: '0.2.0', notes: [1] } },
    ],
    ['Open With applications that are not a list', 'list_open_with_applications', { applications: [] }],
    [
      'an Open With application without its terminal flag',
      'list_open_with_applications',
      [{ name: 'Code', path: '/usr/share/applications/code.desktop', bundleId: null }],
    ],
  ])('refuses %s with a message', (_name, command, reply) => {
    expect(() => decodeReply(command, reply)).toThrow(unexpectedReply(command));
  });

  it('checks every listed workspace and refuses a list that is not one', () => {
    const good = fixtureWorkspace();
    expect(decodeReply('list_workspaces', [good])).toEqual([good]);
    expect(() => decodeReply('list_workspaces', { items: [good] })).toThrow(BAD_LIST_REPLY);
    expect(() => decodeReply('list_workspaces', [good, { ...good, folders: [{ id: 'x' }] }])).toThrow('Invalid saved folder.');
  });
});
