// The built page in an ordinary browser: the browser library, shortcuts and dialogs.

import { describe, expect, it } from 'vitest';
import type { Page } from 'playwright-core';
import { MOD, openApp, usePageSession } from './harness';
import type { OpenOptions } from './harness';

const KEY = 'quillmar.workspaces.v1';
const session = usePageSession();

async function open(options: OpenOptions = {}): Promise<Page> {
  return (await session.open(options)).page;
}

const cardNames = (page: Page) => page.locator('.card-name').allTextContents();
const stored = (page: Page) => page.evaluate((key) => localStorage.getItem(key), KEY);

async function waitForCards(page: Page, count: number) {
  await page
    .getByRole('button', { name: /^Launch / })
    .nth(count - 1)
    .waitFor();
}

describe('browser library', () => {
  it('seeds the three samples on a first visit, and a second page sees the same', async () => {
    const page = await open();
    await waitForCards(page, 3);
    expect(await cardNames(page)).toEqual(['Development', 'Job Hunting', 'Design']);
    await expect(page.title()).resolves.toBe('Quillmar — Your workflow. One click.');
    expect(await page.getByText('Browser Library').isVisible()).toBe(true);
    const text = await stored(page);
    expect(JSON.parse(text!).version).toBe(1);

    const second = await session.opened[0].context.newPage();
    await second.goto(session.url);
    await waitForCards(second, 3);
    expect(await cardNames(second)).toEqual(['Development', 'Job Hunting', 'Design']);
    expect(await stored(second)).toBe(text);
    await second.close();
  });

  it('leaves version 2 data untouched and says so', async () => {
    const text = JSON.stringify({ version: 2, items: [] });
    const page = await open({ storage: { [KEY]: text } });
    const alert = page.getByRole('alert');
    await alert.waitFor();
    expect(await alert.innerText()).toContain('Unsupported saved data. Your existing data has not been changed.');
    expect(await alert.innerText()).toContain('Your existing data has not been reset.');
    expect(await page.getByRole('button', { name: 'New Workspace' }).isDisabled()).toBe(true);
    expect(await page.getByRole('button', { name: /Detect Current Workspace/ }).isDisabled()).toBe(true);
    await page.getByRole('button', { name: 'Try again' }).click();
    await alert.waitFor();
    expect(await stored(page)).toBe(text);
  });

  it('reloads when another window changes the library', async () => {
    const page = await open();
    await waitForCards(page, 3);
    const other = await session.opened[0].context.newPage();
    await other.goto(session.url);
    await waitForCards(other, 3);
    await other.getByRole('button', { name: 'Details for Job Hunting' }).click();
    await other.getByRole('button', { name: 'More workspace actions' }).click();
    await other.getByRole('menuitem', { name: 'Delete…' }).click();
    await other.getByRole('button', { name: 'Delete workspace' }).click();
    await other.getByText('Workspace deleted').waitFor();
    await page.waitForFunction(() => document.querySelectorAll('.card-name').length === 2);
    expect(await cardNames(page)).toEqual(['Development', 'Design']);
    await other.close();
  });
});

describe('launching in the browser', () => {
  it('opens the desktop handoff dialog instead of launching, and focus returns', async () => {
    const page = await open();
    await waitForCards(page, 3);
    const launch = page.getByRole('button', { name: 'Launch Development' });
    await launch.focus();
    await page.keyboard.press('Enter');
    const dialog = page.getByRole('dialog', { name: 'Launch Development' });
    await dialog.waitFor();
    expect(await dialog.innerText()).toContain('4 applications · 1 websites · 1 folders');
    const link = dialog.getByRole('link', { name: 'Open in Quillmar for Mac' });
    expect(await link.getAttribute('href')).toMatch(/^quillmar:\/\/launch-workspace\?v=1&data=[A-Za-z0-9_-]+$/);
    await page.keyboard.press('Escape');
    await dialog.waitFor({ state: 'detached' });
    expect(await launch.evaluate((el) => el === document.activeElement)).toBe(true);
  });

  it('the details dialog hands off too', async () => {
    const page = await open();
    await waitForCards(page, 3);
    await page.getByRole('button', { name: 'Details for Design' }).click();
    const details = page.getByRole('dialog', { name: 'Design', exact: true });
    expect(await details.innerText()).toContain('Launch resources in the Mac app.');
    await details.getByRole('button', { name: 'Open in Quillmar for Mac' }).click();
    await page.getByRole('dialog', { name: 'Launch Design' }).waitFor();
    expect(await details.count()).toBe(0);
  });
});

describe('shortcuts', () => {
  it(`${MOD}+3 opens the third workspace's details even while a search hides it`, async () => {
    const page = await open();
    await waitForCards(page, 3);
    await page.getByRole('searchbox', { name: 'Search workspaces' }).fill('figma');
    await page.getByRole('searchbox', { name: 'Search workspaces' }).fill('development');
    await page.waitForFunction(() => document.querySelectorAll('.card-name').length === 1);
    await page.keyboard.press(`${MOD}+3`);
    const details = page.getByRole('dialog', { name: 'Design', exact: true });
    await details.waitFor();
    expect(await details.innerText()).toContain('3 apps · 0 websites · 0 folders');
    // Shortcuts are off while the details dialog is open: it still shows the third workspace.
    await page.keyboard.press(`${MOD}+1`);
    await page.waitForTimeout(150);
    expect(await page.getByRole('dialog').count()).toBe(1);
    expect(await details.isVisible()).toBe(true);
    expect(await page.getByRole('dialog', { name: 'Development' }).count()).toBe(0);
    await page.keyboard.press(`${MOD}+4`);
    await page.keyboard.press('Escape');
    await details.waitFor({ state: 'detached' });
    // Four does not exist: nothing opens.
    await page.keyboard.press(`${MOD}+4`);
    expect(await page.getByRole('dialog').count()).toBe(0);
  });

  it(`${MOD}+K toggles Quick Switch only while no editor-like dialog is open`, async () => {
    const page = await open();
    await waitForCards(page, 3);
    const switcher = page.getByRole('dialog', { name: 'Quick Switch' });
    await page.keyboard.press(`${MOD}+K`);
    await switcher.waitFor();
    expect(await page.getByRole('textbox', { name: 'Find a workspace' }).evaluate((el) => el === document.activeElement)).toBe(true);
    await page.keyboard.press(`${MOD}+k`);
    await switcher.waitFor({ state: 'detached' });

    await page.getByRole('button', { name: 'New Workspace' }).click();
    await page.getByRole('dialog', { name: 'Create Workspace' }).waitFor();
    await page.keyboard.press(`${MOD}+K`);
    await page.waitForTimeout(150);
    expect(await switcher.count()).toBe(0);
    await page.keyboard.press('Escape');

    await page.getByRole('button', { name: 'Details for Design' }).click();
    await page.keyboard.press(`${MOD}+K`);
    await page.waitForTimeout(150);
    expect(await switcher.count()).toBe(0);
  });

  it('Quick Switch finds by application, keeps a chosen search and clears a dismissed one', async () => {
    const page = await open();
    await waitForCards(page, 3);
    await page.getByRole('button', { name: 'Quick switcher' }).click();
    const field = page.getByRole('textbox', { name: 'Find a workspace' });
    await field.fill('google chrome');
    const entries = page.locator('.switcher-entry');
    expect(await entries.allInnerTexts()).toEqual([expect.stringContaining('Development'), expect.stringContaining('Job Hunting')]);
    await page.keyboard.press('Tab');
    await page.keyboard.press('Tab');
    await page.keyboard.press('Enter');
    await page.getByRole('dialog', { name: 'Job Hunting' }).waitFor();
    await page.keyboard.press('Escape');
    await page.keyboard.press(`${MOD}+K`);
    expect(await field.inputValue()).toBe('google chrome');
    await field.fill('nothing like this');
    await page.getByText('No matching workspaces.').waitFor();
    await page.getByRole('button', { name: 'Close quick switcher' }).click();
    await page.keyboard.press(`${MOD}+K`);
    expect(await field.inputValue()).toBe('');
  });
});

describe('where the focus goes', () => {
  const focused = (page: Page) =>
    page.evaluate(() => {
      const el = document.activeElement;
      return el === document.body ? 'the page body' : (el?.getAttribute('aria-label') ?? el?.textContent?.trim() ?? null);
    });

  it('Clear search leaves the focus in the search field', async () => {
    const page = await open();
    await waitForCards(page, 3);
    await page.getByRole('searchbox', { name: 'Search workspaces' }).fill('nothing like this');
    await page.getByRole('button', { name: 'Clear search' }).focus();
    await page.keyboard.press('Enter');
    await waitForCards(page, 3);
    expect(await focused(page)).toBe('Search workspaces');
  });

  it.each([
    ['from the page body by the shortcut', (page: Page) => page.keyboard.press(`${MOD}+K`), 'Search workspaces'],
    ['from the sidebar button', (page: Page) => page.getByRole('button', { name: 'Quick switcher' }).click(), 'Quick switcher'],
  ])(
    'Escape from details chosen in Quick Switch opened %s returns the focus to what opened it, else the search field',
    async (_name, openSwitcher, expected) => {
      const page = await open();
      await waitForCards(page, 3);
      await openSwitcher(page);
      await page
        .getByRole('dialog', { name: 'Quick Switch' })
        .getByRole('button', { name: /Design/ })
        .click();
      const details = page.getByRole('dialog', { name: 'Design', exact: true });
      await details.waitFor();
      await page.keyboard.press('Escape');
      await details.waitFor({ state: 'detached' });
      expect(await focused(page)).toBe(expected);
    },
  );

  it('the more menu moves with the arrow keys, Home and End, and Escape closes only the menu', async () => {
    const page = await open();
    await waitForCards(page, 3);
    await page.getByRole('button', { name: 'Details for Design' }).click();
    const details = page.getByRole('dialog', { name: 'Design', exact: true });
    await details.getByRole('button', { name: 'More workspace actions' }).focus();
    await page.keyboard.press('Enter');
    await details.getByRole('menu').waitFor();
    const steps: [string, string][] = [
      ['ArrowDown', 'Delete…'],
      ['ArrowDown', 'Duplicate'],
      ['ArrowUp', 'Delete…'],
      ['Home', 'Duplicate'],
      ['End', 'Delete…'],
    ];
    expect(await focused(page)).toBe('Duplicate');
    for (const [key, expected] of steps) {
      await page.keyboard.press(key);
      expect(await focused(page), key).toBe(expected);
    }
    await page.keyboard.press('Escape');
    await details.getByRole('menu').waitFor({ state: 'detached' });
    expect(await details.isVisible()).toBe(true);
    expect(await focused(page)).toBe('More workspace actions');
  });
});

describe('the Quick Switch key hint', () => {
  it.each([
    ['Linux x86_64', 'Ctrl K'],
    ['MacIntel', '⌘ K'],
  ])('on %s reads %s', async (platform, hint) => {
    const page = await open({
      prepare: async (context) => {
        await context.addInitScript((name) => Object.defineProperty(Navigator.prototype, 'platform', { get: () => name }), platform);
      },
    });
    await waitForCards(page, 3);
    expect(await page.getByRole('button', { name: 'Quick switcher' }).locator('kbd').innerText()).toBe(hint);
  });
});

describe('library flows', () => {
  it('creates, duplicates and deletes, keeping focus inside each dialog', async () => {
    const page = await open();
    await waitForCards(page, 3);
    await page.getByRole('button', { name: 'New Workspace' }).click();
    const editor = page.getByRole('dialog', { name: 'Create Workspace' });
    await page.keyboard.type('  Writing  ');
    await editor.getByRole('button', { name: 'book' }).click();
    // Tab from the last control wraps around inside the dialog.
    for (let i = 0; i < 12; i++) await page.keyboard.press('Tab');
    expect(await editor.evaluate((el) => el.contains(document.activeElement))).toBe(true);
    await editor.getByRole('button', { name: 'Save Workspace' }).click();
    await page.getByText('Workspace saved').waitFor();
    expect(await cardNames(page)).toEqual(['Development', 'Job Hunting', 'Design', 'Writing']);
    expect(await page.locator('.nav-entry .count-badge').innerText()).toBe('4');
    expect(await page.getByRole('navigation').getByRole('button', { name: 'Workspaces', exact: true }).count()).toBe(1);
    expect(JSON.parse((await stored(page))!).items[3]).toMatchObject({
      name: 'Writing',
      icon: 'book',
      accent: 'persimmon',
      snapshot: null,
    });
    expect(await page.getByText('Add apps, websites or folders to get started.').isVisible()).toBe(true);

    await page.getByRole('button', { name: 'Details for Design' }).click();
    await page.getByRole('button', { name: 'More workspace actions' }).click();
    await page.getByRole('menuitem', { name: 'Duplicate' }).click();
    await page.getByRole('dialog', { name: 'Design Copy' }).waitFor();
    await page.getByText('Workspace duplicated').waitFor();
    expect(await cardNames(page)).toContain('Design Copy');

    await page.getByRole('button', { name: 'More workspace actions' }).click();
    await page.keyboard.press('Escape');
    expect(await page.getByRole('dialog', { name: 'Design Copy' }).isVisible()).toBe(true);
    expect(await page.getByRole('button', { name: 'More workspace actions' }).evaluate((el) => el === document.activeElement)).toBe(true);
    // Escape before the menu's first frame was drawn: the focus still ends on the menu's button.
    const focusAfterQuickEscape = await page.getByRole('button', { name: 'More workspace actions' }).evaluate(async (button) => {
      (button as HTMLButtonElement).click();
      await Promise.resolve();
      if (!document.querySelector('[role="menu"]')) return 'the menu was not drawn';
      document.activeElement!.dispatchEvent(new KeyboardEvent('keydown', { key: 'Escape', bubbles: true }));
      await new Promise((done) => requestAnimationFrame(() => requestAnimationFrame(done)));
      return document.activeElement === button ? 'on the button' : `on ${document.activeElement?.outerHTML.slice(0, 60)}`;
    });
    expect(focusAfterQuickEscape).toBe('on the button');
    expect(await page.getByRole('menu').count()).toBe(0);

    await page.getByRole('button', { name: 'More workspace actions' }).click();
    await page.getByRole('menuitem', { name: 'Delete…' }).click();
    expect(await page.getByRole('button', { name: 'Keep workspace' }).evaluate((el) => el === document.activeElement)).toBe(true);
    expect(await page.getByRole('alert').innerText()).toContain('Delete “Design Copy”? Its saved configuration will be removed.');
    await page.getByRole('button', { name: 'Delete workspace' }).click();
    await page.getByText('Workspace deleted').waitFor();
    expect(await cardNames(page)).toEqual(['Development', 'Job Hunting', 'Design', 'Writing']);
  });

  it('ends the status toast 4500 ms after its text first showed, even when shown again', async () => {
    const result = await openApp(session.browser, 'about:blank');
    session.track(result);
    const { page } = result;
    await page.clock.install({ time: new Date('2026-12-01T10:00:00Z') });
    await page.goto(session.url);
    await waitForCards(page, 3);
    // From here on, page time moves only when the test says so.
    await page.clock.pauseAt(new Date('2026-12-01T12:00:00Z'));
    const create = async (name: string) => {
      await page.getByRole('button', { name: 'New Workspace' }).click();
      await page.getByRole('textbox', { name: 'Name' }).fill(name);
      await page.getByRole('textbox', { name: 'Name' }).press('Enter');
      await page.getByRole('dialog').waitFor({ state: 'detached' });
    };
    const toast = page.locator('.toast');
    await create('First');
    await toast.waitFor();
    await page.clock.runFor(3000);
    await create('Second');
    expect(await toast.innerText()).toBe('Workspace saved');
    await page.clock.runFor(1400);
    expect(await toast.count()).toBe(1);
    await page.clock.runFor(200);
    await toast.waitFor({ state: 'detached' });
  });

  it('shows the empty library and the empty search', async () => {
    const page = await open({ storage: { [KEY]: JSON.stringify({ version: 1, items: [] }) } });
    await page.getByText('Make room for your first flow').waitFor();
    await page.getByRole('button', { name: 'Create Workspace' }).click();
    await page.getByRole('dialog', { name: 'Create Workspace' }).waitFor();
    await page.keyboard.press('Escape');
    expect(await page.getByText('0 workspaces').isVisible()).toBe(true);
  });

  it('follows the system appearance while the theme is system', async () => {
    const page = await open({ colorScheme: 'light' });
    await waitForCards(page, 3);
    const theme = () => page.evaluate(() => [document.documentElement.dataset.theme, document.documentElement.style.colorScheme]);
    expect(await theme()).toEqual(['light', 'light']);
    await page.emulateMedia({ colorScheme: 'dark' });
    await page.waitForFunction(() => document.documentElement.dataset.theme === 'dark');
    expect(await theme()).toEqual(['dark', 'dark']);
  });
});
