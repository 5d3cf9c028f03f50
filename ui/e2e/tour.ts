// A walk through every page and dialog of the desktop page with a varied library: the review
// screenshots and the accessibility checks visit the same states.

import type { Page } from 'playwright-core';
import { layoutWindow, stamp, workspaceRecord } from './fixtures';
import { openUrls, shareLink } from './harness';
import type { CommandTable } from './harness';

const apps = (prefix: string, names: string[]) =>
  names.map((name, i) => ({
    id: `${prefix}-a${i}`,
    name,
    bundleId: `com.example.${name.replace(/\W/g, '')}`,
    path: `/Applications/${name}.app`,
  }));

const openTabs = (browserId: string) =>
  [
    ['https://github.com/', 'GitHub'],
    ['https://docs.example.org/guide', 'Guide · Example Docs'],
    ['https://mail.example.com/inbox', 'Inbox (3)'],
  ].map(([url, title], i) => ({ id: `${browserId}:${i}`, url, title, browserId, windowIndex: 1 + (i % 2) }));

/** Two monitors side by side, two desktops: the details dialog's layout picture at its fullest. */
const devLayout = {
  capturedAt: '2026-12-17T09:00:00Z',
  system: 'x11',
  moveRunningWindows: true,
  monitors: [
    { name: 'DP-1', x: 0, y: 0, width: 2560, height: 1440 },
    { name: 'HDMI-1', x: 2560, y: 180, width: 1920, height: 1080 },
  ],
  desktops: [
    { number: 0, name: 'Code' },
    { number: 1, name: 'Talk' },
  ],
  windows: [
    layoutWindow('dev-a0', 'Visual Studio Code', 0, [0, 0, 2560, 1440], { monitor: 'DP-1', maximized: true }),
    layoutWindow('dev-a1', 'Terminal', 0, [2620, 240, 1100, 700], { monitor: 'HDMI-1' }),
    layoutWindow('dev-a2', 'Google Chrome', 1, [80, 60, 1700, 1200], { monitor: 'DP-1' }),
    layoutWindow('dev-a6', 'Slack', 1, [2700, 300, 1200, 800], { monitor: 'HDMI-1', above: true }),
  ],
};

/** A desktop library with enough variety to show every part of a card. */
const library = [
  {
    id: 'dev',
    name: 'Development',
    description: 'Code. Build. Ship.',
    icon: 'code',
    accent: 'persimmon',
    createdAt: stamp,
    updatedAt: stamp,
    applications: apps('dev', ['Visual Studio Code', 'Terminal', 'Google Chrome', 'GitHub Desktop', 'Docker', 'Postman', 'Slack']).map(
      (app, i) => (i === 0 ? { ...app, arguments: ['--new-window', 'My Project/notes.md'] } : app),
    ),
    websites: [
      { id: 'dev-w0', url: 'https://github.com', label: 'github.com' },
      { id: 'dev-w1', url: 'https://www.example.org/docs', label: '', browserId: 'com.google.Chrome' },
    ],
    folders: [
      {
        id: 'dev-f0',
        path: '~/Projects',
        openWith: { name: 'Visual Studio Code', path: '/Applications/Visual Studio Code.app', bundleId: null },
      },
      { id: 'dev-f1', path: '~/Projects/quillmar/' },
      { id: 'dev-f2', path: '/srv/builds' },
    ],
    snapshot: null,
    windowLayout: devLayout,
  },
  {
    id: 'jobs',
    name: 'Job Hunting',
    description: 'Find your next opportunity.',
    icon: 'briefcase',
    accent: 'persimmon',
    createdAt: stamp,
    updatedAt: '2026-10-21T08:00:00.000Z',
    applications: apps('jobs', ['Google Chrome', 'Mail', 'Notes']),
    websites: [],
    folders: [{ id: 'jobs-f', path: '~/Documents' }],
    snapshot: null,
  },
  workspaceRecord('design', 'Design', {
    description: 'Create. Design. Repeat.',
    icon: 'palette',
    applications: apps('design', ['Figma', 'Safari', 'Finder']),
  }),
  workspaceRecord('focus', 'Deep Work', { description: '', icon: 'sparkles' }),
  workspaceRecord('more-0', 'Research', {
    description: 'Learn. Explore. Grow.',
    icon: 'book',
    applications: apps('more-0', ['Safari', 'Notes', 'Preview']),
  }),
  workspaceRecord('more-1', 'Personal', {
    description: 'Life outside work.',
    icon: 'app',
    applications: apps('more-1', ['Safari', 'Notes', 'Preview']),
  }),
];

export const tourTable: CommandTable = {
  list_workspaces: [{ result: library }],
  window_layout_support: [{ result: { available: true, system: 'x11', reason: null } }],
  close_workspace: [
    {
      result: { closed: ['Terminal', 'Slack'], stillOpen: [{ resource: 'Visual Studio Code', title: 'main.cpp — quillmar' }], note: null },
    },
  ],
  // The editor on "Development" checks its three folders in order; the second is gone.
  inspect_folders: [
    { result: [{ id: 'dev-f0', path: '/home/zoe/Projects', name: 'Projects', securityScoped: false, error: null }] },
    {
      result: [
        {
          id: 'dev-f1',
          path: '~/Projects/quillmar/',
          name: 'quillmar',
          securityScoped: false,
          error: 'The folder “quillmar” could not be found. Choose it again.',
        },
      ],
    },
    { result: [{ id: 'dev-f2', path: '/srv/builds', name: 'builds', securityScoped: false, error: null }] },
  ],
  discover_applications: [
    {
      result: {
        applications: [
          ...apps('dev', ['Visual Studio Code', 'Terminal']),
          { id: 'cat-figma', name: 'Figma', bundleId: 'com.figma.Desktop', path: '/Applications/Figma.app' },
          { id: 'cat-safari', name: 'Safari', bundleId: 'com.apple.Safari', path: '/Applications/Safari.app' },
        ],
        warnings: ['/Applications/Utilities could not be read.'],
      },
    },
  ],
  import_browser_tabs: [{ result: { tabs: openTabs('com.apple.Safari'), running: true, skipped: 1 } }],
  detect_running_applications: [
    {
      result: {
        applications: [
          { id: 'run-safari', name: 'Safari', bundleId: 'com.apple.Safari', path: '/Applications/Safari.app' },
          { id: 'run-terminal', name: 'Terminal', bundleId: 'com.apple.Terminal', path: '/System/Applications/Utilities/Terminal.app' },
          { id: 'run-firefox', name: 'Firefox', bundleId: 'org.mozilla.firefox', path: '/Applications/Firefox.app' },
        ],
        warnings: [],
      },
    },
  ],
  list_open_with_applications: [
    {
      result: [
        { name: 'Terminal', path: '/Applications/Terminal.app', bundleId: 'com.example.Terminal', terminal: true },
        { name: 'Visual Studio Code', path: '/Applications/Visual Studio Code.app', bundleId: null, terminal: false },
      ],
    },
  ],
  launch_workspace: [
    {
      result: [
        { resource: 'Visual Studio Code', error: null },
        { resource: 'Terminal', error: null },
        { resource: 'Docker', error: 'Unable to find application named “Docker”' },
      ],
    },
  ],
};

// One of its applications starts from a download, so the review shows its warning.
export const receivedLink = shareLink({
  ...library[0],
  id: 'sent',
  name: 'Launch Week',
  description: 'Sent from the browser.',
  icon: 'sparkles',
  applications: [
    ...library[0].applications,
    { id: 'sent-pad', name: 'Scratchpad', bundleId: null, path: '/home/zoe/Downloads/scratchpad.desktop' },
  ],
});

/** The tour visits a dozen states; on a busy machine that takes longer than one ordinary test. */
export const TOUR_TIMEOUT_MS = 240_000;

export async function tourReady(page: Page): Promise<void> {
  await page.getByRole('button', { name: 'Launch Personal' }).waitFor();
  await page.evaluate(() => document.fonts.ready);
}

/** Drives the page through each state and calls `visit` with the state's name. */
export async function tour(page: Page, visit: (state: string) => Promise<void>): Promise<void> {
  await tourReady(page);
  await visit('workspaces');

  await page.getByRole('button', { name: 'Launch Development' }).click();
  await page.locator('.activity-summary').waitFor();
  await page.getByText('Activity', { exact: true }).click();
  await page.getByRole('button', { name: 'Visual Studio Code' }).click();
  await visit('details');
  // The layout section whole, with the activity folded away.
  await page.getByText('Activity', { exact: true }).click();
  await page.getByRole('button', { name: 'Close Workspace', exact: true }).click();
  await page.getByText('Closed: Terminal, Slack').waitFor();
  await page.getByRole('heading', { name: 'Window layout' }).evaluate((heading) => heading.scrollIntoView({ block: 'start' }));
  await visit('details-layout');
  await page.getByRole('button', { name: 'More workspace actions' }).click();
  await visit('details-menu');
  await page.getByRole('menuitem', { name: 'Delete…' }).click();
  await visit('details-delete');
  await page.getByRole('button', { name: 'Keep workspace' }).click();
  await page.keyboard.press('Escape');

  await page.getByRole('button', { name: 'list view' }).click();
  await visit('workspaces-list');
  await page.getByRole('button', { name: 'grid view' }).click();

  await page.keyboard.press('Control+K');
  await page.getByRole('textbox', { name: 'Find a workspace' }).fill('notes');
  await visit('quick-switch');
  await page.keyboard.press('Escape');

  await page.getByRole('button', { name: 'New Workspace' }).click();
  await page.getByRole('dialog', { name: 'Create Workspace' }).waitFor();
  await visit('editor-empty');
  await page.keyboard.press('Escape');

  await page.getByRole('button', { name: 'Details for Development' }).click();
  await page.getByRole('button', { name: 'Edit' }).click();
  const editor = page.getByRole('dialog', { name: 'Edit Workspace' });
  await editor.getByRole('button', { name: 'Add Websites' }).click();
  await visit('editor-full');
  await editor.getByRole('button', { name: 'Add Websites' }).click();
  await editor.getByText('The folder “quillmar” could not be found. Choose it again.').scrollIntoViewIfNeeded();
  await visit('editor-folder-error');
  await editor.getByRole('button', { name: 'Open with: Visual Studio Code' }).click();
  await editor.getByRole('menu', { name: 'Open with' }).getByRole('menuitemradio', { name: 'Terminal' }).waitFor();
  await visit('editor-open-with');
  await page.keyboard.press('Escape');

  await editor.getByRole('button', { name: 'Add Applications' }).click();
  const picker = page.getByRole('dialog', { name: 'Add Applications' });
  await picker.getByRole('checkbox', { name: 'Figma' }).check();
  await visit('application-picker');
  await picker.getByRole('button', { name: 'Cancel' }).click();

  await editor.getByRole('button', { name: 'Add Websites' }).click();
  await editor.getByRole('menuitem', { name: 'Import Open Tabs' }).click();
  const importer = page.getByRole('dialog', { name: 'Import Open Tabs' });
  await importer.getByRole('button', { name: 'Read Open Tabs' }).click();
  await importer.getByRole('checkbox', { name: 'Inbox (3)' }).check();
  await visit('tab-importer');
  await importer.getByRole('button', { name: /^Browser: / }).click();
  await visit('tab-importer-browsers');
  await page.keyboard.press('Escape');
  await importer.getByRole('button', { name: 'Cancel' }).click();
  await editor.getByRole('button', { name: 'Cancel' }).click();

  await page.getByRole('button', { name: 'Detect Current Workspace' }).click();
  const detection = page.getByRole('dialog', { name: 'Detect Current Workspace' });
  await detection.getByRole('checkbox', { name: 'Terminal' }).check();
  await detection.getByRole('group', { name: 'Safari' }).getByRole('button', { name: 'Read tabs' }).click();
  await detection.getByRole('checkbox', { name: 'GitHub' }).check();
  await visit('detection');
  await detection.getByRole('button', { name: 'Cancel' }).click();

  await page.getByRole('navigation').getByRole('button', { name: 'Templates' }).click();
  await page.getByRole('heading', { name: 'Templates', level: 1 }).waitFor();
  await visit('templates');

  await openUrls(page, [receivedLink]);
  await page.getByRole('dialog', { name: 'Launch Week' }).waitFor();
  await visit('review');
}
