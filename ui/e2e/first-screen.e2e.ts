// The first screen the desktop window remembers, with a test double of the shell: the markup it
// hands over shows the list as a start draws it, workspace names stay text, and the parts a start
// does not show (the update notice, toasts) are left out.

import { describe, expect, it } from 'vitest';
import type { Page } from 'playwright-core';
import { everyCall, usePageSession } from './harness';

const session = usePageSession();

const HOSTILE = '</div><img src=x onerror=alert(1)>';
const stamp = '2026-11-04T16:20:00.000Z';
const workspace = (id: string, name: string) => ({
  id,
  name,
  description: 'Two apps.',
  icon: 'palette',
  accent: 'persimmon',
  createdAt: stamp,
  updatedAt: stamp,
  applications: [],
  websites: [],
  folders: [],
});
const LIST = [workspace('morning', 'Morning'), workspace('hostile', HOSTILE)];

interface Remembered {
  markup: string;
  workspaces: unknown[];
}

async function remembered(page: Page): Promise<Remembered[]> {
  return (await everyCall(page)).filter((c) => c.command === 'remember_first_screen').map((c) => c.args as Remembered);
}

async function firstRemembered(page: Page): Promise<Remembered> {
  await expect.poll(async () => (await remembered(page)).length, { timeout: 10_000 }).toBe(1);
  return (await remembered(page))[0];
}

describe('the remembered first screen', () => {
  it('is the list as a start draws it, with names as text and without the update notice', async () => {
    const { page } = await session.open({
      desktop: {
        list_workspaces: [{ result: LIST }],
        check_app_updates: [{ result: { currentVersion: '1.2.3', release: { version: '1.3.0', notes: [] } } }],
        remember_first_screen: [{ result: null }],
      },
    });
    await page.getByRole('region', { name: 'Quillmar updates' }).waitFor();
    const { markup, workspaces } = await firstRemembered(page);
    expect(workspaces).toEqual(LIST);
    expect(markup).toContain('Morning');
    expect(markup).toContain('&lt;/div&gt;&lt;img src=x onerror=alert(1)&gt;');
    expect(markup).not.toContain('<img src=x');
    expect(markup).not.toContain('update-notice');
    expect(markup.startsWith('<div class="app-frame">')).toBe(true);

    // Drawn again from the markup, it is the page's own list.
    const names = await page.evaluate((html) => {
      const copy = document.createElement('div');
      copy.innerHTML = html;
      return [...copy.querySelectorAll('.card-name')].map((e) => e.textContent);
    }, markup);
    expect(names).toEqual(['Morning', HOSTILE]);
  });
});
