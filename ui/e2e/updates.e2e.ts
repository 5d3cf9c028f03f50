// The update notice and the Settings page with a test double of the desktop shell, in browser
// mode, and under axe's accessibility rules in both themes. Writes review screenshots.

import { mkdir } from 'node:fs/promises';
import { fileURLToPath } from 'node:url';
import { beforeAll, describe, expect, it } from 'vitest';
import type { Locator, Page } from 'playwright-core';
import { expectAccessible } from './accessibility';
import { recordedCalls, usePageSession } from './harness';
import type { Answer, CommandTable } from './harness';

const OUT = fileURLToPath(new URL('../test-results/screenshots/', import.meta.url));
const session = usePageSession();

beforeAll(() => mkdir(OUT, { recursive: true }));

const DAY = 86_400_000;
const release = (version: string, notes: string[] = []): Answer => ({
  result: { currentVersion: '1.2.3', release: { version, notes } },
});
const NOTES = ['Quick Switch opens workspaces by their number.', 'Folder icons load faster.'];

function desktop(checks: Answer[], more: CommandTable = {}): CommandTable {
  return { list_workspaces: [{ result: [] }], check_app_updates: checks, ...more };
}

async function open(table: CommandTable | undefined, colorScheme: 'dark' | 'light' = 'dark'): Promise<Page> {
  const { page } = await session.open({ desktop: table, colorScheme });
  return page;
}

const notice = (page: Page) => page.getByRole('region', { name: 'Quillmar updates' });
const settingsStatus = (page: Page) => page.getByRole('region', { name: 'Updates' }).getByRole('status');

async function toSettings(page: Page) {
  await page.getByRole('button', { name: 'Settings' }).click();
  await page.getByRole('heading', { name: 'Settings' }).waitFor();
}

async function toWorkspaces(page: Page) {
  await page.getByRole('button', { name: /^Workspaces/ }).click();
}

const checkCalls = async (page: Page) => (await recordedCalls(page)).filter((c) => c.command === 'check_app_updates');

describe('update notice', () => {
  it('appears for a newer release, hides on Later, and comes back for a newer one and on a requested check', async () => {
    const page = await open(desktop([release('1.3.0', NOTES), release('1.3.0'), release('1.4.0')]));
    await page.clock.install();
    await notice(page).getByText('Quillmar update available · 1.3.0').waitFor();
    await notice(page).getByText('Release notes').click();
    expect(await notice(page).getByRole('listitem').allTextContents()).toEqual(NOTES);

    await notice(page).getByRole('button', { name: 'Later' }).click();
    await notice(page).waitFor({ state: 'detached' });
    // Focus changes within a day ask nothing.
    await page.evaluate(() => window.dispatchEvent(new Event('focus')));
    await page.evaluate(() => window.dispatchEvent(new Event('focus')));
    expect(await checkCalls(page)).toHaveLength(1);

    await toSettings(page);
    expect(await settingsStatus(page).innerText()).toBe('Quillmar update available · 1.3.0');
    await page.getByRole('button', { name: 'Check for Updates' }).click();
    await page.getByText(/^Last checked /).waitFor();
    await toWorkspaces(page);
    await notice(page).getByText('Quillmar update available · 1.3.0').waitFor();
    await notice(page).getByRole('button', { name: 'Later' }).click();
    await notice(page).waitFor({ state: 'detached' });

    // A day later, the window gaining focus finds a newer release.
    await page.clock.fastForward(DAY);
    await page.evaluate(() => window.dispatchEvent(new Event('focus')));
    await notice(page).getByText('Quillmar update available · 1.4.0').waitFor();
    expect(await checkCalls(page)).toHaveLength(3);
  });

  it('stays away for the running version and a pre-release, and Settings says it is up to date', async () => {
    for (const version of ['1.2.3', '1.3.0-beta']) {
      const page = await open(desktop([release(version)]));
      await page.getByRole('heading', { name: 'Make room for your first flow' }).waitFor();
      await toSettings(page);
      await settingsStatus(page).getByText('Quillmar 1.2.3 is up to date.').waitFor();
      expect(await page.getByRole('button', { name: 'Download update' }).count()).toBe(0);
      await toWorkspaces(page);
      expect(await notice(page).count()).toBe(0);
    }
  });

  it('shows a failed page opening under the buttons that were pressed', async () => {
    const page = await open(desktop([release('1.3.0')], { open_update_page: [{ error: 'Cannot open the update page' }, { error: '' }] }));
    await notice(page).getByRole('button', { name: 'Download update' }).click();
    await notice(page).getByRole('alert').getByText('Cannot open the update page').waitFor();
    expect((await recordedCalls(page)).at(-1)).toEqual({ command: 'open_update_page', args: { page: 'download' } });

    await toSettings(page);
    const updates = page.getByRole('region', { name: 'Updates' });
    expect(await updates.getByRole('alert').count()).toBe(0);
    await updates.getByText('Release notes').click();
    await updates.getByRole('button', { name: 'View full changelog' }).click();
    await updates.getByRole('alert').getByText('Cannot open the page. Visit https://maker.example.').waitFor();
    expect((await recordedCalls(page)).at(-1)).toEqual({ command: 'open_update_page', args: { page: 'notes' } });
  });

  it('shows a requested check that fails, and keeps automatic failures silent', async () => {
    const failure: Answer = { error: 'Cannot reach the update service. Try again later.', hold: 'check' };
    const page = await open(desktop([{ error: 'Cannot reach the update service. Try again later.' }, failure]));
    await toSettings(page);
    expect(await settingsStatus(page).innerText()).toBe('Check for the latest Quillmar version.');
    expect(await page.getByRole('region', { name: 'Updates' }).getByRole('alert').count()).toBe(0);
    await page.getByRole('button', { name: 'Check for Updates' }).click();
    await page.getByRole('button', { name: 'Checking…' }).waitFor();
    expect(await page.getByRole('button', { name: 'Checking…' }).isDisabled()).toBe(true);
    expect(await settingsStatus(page).innerText()).toBe('Checking for updates…');
    await page.evaluate(() => (window as unknown as { __releaseAnswer: (name: string) => void }).__releaseAnswer('check'));
    await settingsStatus(page).getByText('Couldn’t check for updates.').waitFor();
    await page.getByRole('alert').getByText('Cannot reach the update service. Try again later.').waitFor();
  });
});

describe('release notes', () => {
  it('look the same in the update notice and in Settings', async () => {
    const page = await open(desktop([release('1.3.0', NOTES)]));
    const look = (notes: Locator) =>
      notes.evaluate((el) => {
        const style = getComputedStyle(el);
        return [style.borderTopWidth, style.borderTopStyle, style.backgroundColor, style.padding, style.borderRadius, style.fontSize];
      });
    const inNotice = notice(page).locator('.release-notes');
    await inNotice.waitFor();
    const noticeLook = await look(inNotice);
    await toSettings(page);
    const inSettings = page.getByRole('region', { name: 'Updates' }).locator('.release-notes');
    expect(await look(inSettings)).toEqual(noticeLook);
  });
});

describe('browser mode', () => {
  it('makes no automatic check and says the check belongs to the desktop program', async () => {
    const page = await open(undefined, 'light');
    await toSettings(page);
    expect(await settingsStatus(page).innerText()).toBe('Check for the latest Quillmar version.');
    expect(await page.getByText('Browser storage on this device. Workspace changes are saved immediately.').count()).toBe(1);
    await page.getByRole('button', { name: 'Check for Updates' }).click();
    await page.getByRole('alert').getByText('Update checks are available in Quillmar for Mac.').waitFor();
    expect(await settingsStatus(page).innerText()).toBe('Couldn’t check for updates.');
  });
});

describe('Settings', () => {
  it('switches the appearance for the session', async () => {
    const page = await open(desktop([release('1.2.3')]), 'dark');
    await toSettings(page);
    const group = page.getByRole('group', { name: 'Appearance' });
    const pressed = () => group.locator('[aria-pressed="true"]').allInnerTexts();
    expect(await pressed()).toEqual(['System']);
    // The colours change with the choice, before the next frame is drawn.
    const themeBeforeNextFrame = await group.getByRole('button', { name: 'Light' }).evaluate(async (button) => {
      (button as HTMLButtonElement).click();
      await Promise.resolve();
      return document.documentElement.dataset.theme;
    });
    expect(themeBeforeNextFrame).toBe('light');
    expect(await pressed()).toEqual(['Light']);
    await group.getByRole('button', { name: 'System' }).click();
    expect(await page.evaluate(() => document.documentElement.dataset.theme)).toBe('dark');
    expect(await page.getByText('Saved on this Mac. Workspace changes are saved immediately.', { exact: false }).count()).toBe(1);
  });
});

describe('accessibility and screenshots', () => {
  for (const theme of ['dark', 'light'] as const) {
    it(`the notice and Settings pass axe, ${theme}`, async () => {
      const page = await open(desktop([release('1.3.0', NOTES)]), theme);
      await notice(page).waitFor();
      await notice(page).getByText('Release notes').click();
      await expectAccessible(page, `the update notice, ${theme}`);
      await page.screenshot({ path: `${OUT}update-notice-${theme}.png` });

      await toSettings(page);
      await page.getByRole('region', { name: 'Updates' }).getByText('Release notes').click();
      await expectAccessible(page, `Settings, ${theme}`);
      await page.screenshot({ path: `${OUT}settings-${theme}.png` });
      await page.locator('main').evaluate((main) => main.scrollTo(0, main.scrollHeight));
      await page.screenshot({ path: `${OUT}settings-end-${theme}.png` });
    });
  }
});
