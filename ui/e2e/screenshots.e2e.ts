// Screenshots for review: the Workspaces page and the details dialog in both themes at the
// window's initial size, and the narrow layouts. Written to test-results/screenshots/.

import { mkdir } from 'node:fs/promises';
import { fileURLToPath } from 'node:url';
import { beforeAll, describe, expect, it } from 'vitest';
import type { Page } from 'playwright-core';
import { usePageSession } from './harness';
import type { CommandTable } from './harness';

const OUT = fileURLToPath(new URL('../test-results/screenshots/', import.meta.url));
const session = usePageSession();

beforeAll(() => mkdir(OUT, { recursive: true }));

const stamp = '2026-11-04T16:20:00.000Z';
const apps = (prefix: string, names: string[]) =>
  names.map((name, i) => ({ id: `${prefix}-a${i}`, name, bundleId: `com.example.${name.replace(/\W/g, '')}`, path: `/Applications/${name}.app` }));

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
    applications: apps('dev', ['Visual Studio Code', 'Terminal', 'Google Chrome', 'GitHub Desktop', 'Docker', 'Postman', 'Slack']),
    websites: [
      { id: 'dev-w0', url: 'https://github.com', label: 'github.com' },
      { id: 'dev-w1', url: 'https://www.example.org/docs', label: '', browserId: 'com.google.Chrome' },
    ],
    folders: [
      { id: 'dev-f0', path: '~/Projects' },
      { id: 'dev-f1', path: '~/Projects/quillmar/' },
      { id: 'dev-f2', path: '/srv/builds' },
    ],
    snapshot: null,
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
  {
    id: 'design',
    name: 'Design',
    description: 'Create. Design. Repeat.',
    icon: 'palette',
    accent: 'persimmon',
    createdAt: stamp,
    updatedAt: stamp,
    applications: apps('design', ['Figma', 'Safari', 'Finder']),
    websites: [],
    folders: [],
    snapshot: null,
  },
  {
    id: 'focus',
    name: 'Deep Work',
    description: '',
    icon: 'sparkles',
    accent: 'persimmon',
    createdAt: stamp,
    updatedAt: stamp,
    applications: [],
    websites: [],
    folders: [],
    snapshot: null,
  },
  ...(['book', 'app'] as const).map((icon, i) => ({
    id: `more-${i}`,
    name: icon === 'book' ? 'Research' : 'Personal',
    description: icon === 'book' ? 'Learn. Explore. Grow.' : 'Life outside work.',
    icon,
    accent: 'persimmon',
    createdAt: stamp,
    updatedAt: stamp,
    applications: apps(`more-${i}`, ['Safari', 'Notes', 'Preview']),
    websites: [],
    folders: [],
    snapshot: null,
  })),
];

const table: CommandTable = {
  list_workspaces: [{ result: library }],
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

async function shot(page: Page, name: string) {
  await page.waitForTimeout(250); // let entry animations finish
  await page.screenshot({ path: `${OUT}${name}.png` });
}

async function ready(page: Page) {
  await page.getByRole('button', { name: 'Launch Personal' }).waitFor();
  await page.evaluate(() => document.fonts.ready);
}

describe('screenshots', () => {
  for (const theme of ['dark', 'light'] as const) {
    it(`Workspaces page and details dialog, ${theme}`, async () => {
      const { context, page, problems } = await session.open({ desktop: table, colorScheme: theme });
      await ready(page);
      await shot(page, `workspaces-${theme}`);
      await page.getByRole('button', { name: 'Launch Development' }).click();
      await page.locator('.activity-summary').waitFor();
      await page.getByText('Activity', { exact: true }).click();
      await page.getByRole('button', { name: 'Visual Studio Code' }).click();
      await shot(page, `details-${theme}`);
      await page.getByRole('button', { name: 'More workspace actions' }).click();
      await page.getByRole('menuitem', { name: 'Delete…' }).click();
      await shot(page, `details-delete-${theme}`);
      await page.getByRole('button', { name: 'Keep workspace' }).click();
      await page.keyboard.press('Escape');
      await page.getByRole('button', { name: 'list view' }).click();
      await shot(page, `workspaces-list-${theme}`);
      await page.keyboard.press('Control+K');
      await page.getByRole('textbox', { name: 'Find a workspace' }).fill('notes');
      await shot(page, `quick-switch-${theme}`);
      expect(problems).toEqual([]);
      await context.close();
    });
  }

  it.each([
    ['narrow-1000', { width: 1000, height: 720 }, 'grid'],
    ['narrow-1000-list', { width: 1000, height: 720 }, 'list'],
    ['narrow-640', { width: 640, height: 720 }, 'grid'],
  ])('%s', async (name, viewport, view) => {
    const { context, page } = await session.open({ desktop: table, colorScheme: 'dark', viewport });
    await ready(page);
    if (view === 'list') await page.getByRole('button', { name: 'list view' }).click();
    await shot(page, name);
    await context.close();
  });

  it('browser mode with the handoff dialog, light', async () => {
    const { context, page } = await session.open({ colorScheme: 'light' });
    await page.getByRole('button', { name: 'Launch Design' }).waitFor();
    await shot(page, 'browser-light');
    await page.getByRole('button', { name: 'Launch Development' }).click();
    await shot(page, 'handoff-light');
    await page.keyboard.press('Escape');
    await page.getByRole('button', { name: 'New Workspace' }).click();
    await shot(page, 'editor-light');
    await context.close();
  });
});
