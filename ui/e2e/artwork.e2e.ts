// Resource pictures in the built page: application icons through the catalogue, site and folder
// artwork, loading only what is on screen, sharing one request per picture, and the fallbacks of
// browser mode.

import { readFileSync } from 'node:fs';
import { describe, expect, it } from 'vitest';
import type { Locator, Page } from 'playwright-core';
import { expectAccessible } from './accessibility';
import { workspaceRecord as workspace } from './fixtures';
import { recordedCalls, release, usePageSession } from './harness';
import type { CommandTable } from './harness';

const session = usePageSession();

const picture = (name: string) =>
  `data:image/png;base64,${readFileSync(new URL(`../public/app-icons/${name}.png`, import.meta.url)).toString('base64')}`;
const SAFARI_ICON = picture('com.apple.Safari');
const TERMINAL_ICON = picture('com.apple.Terminal');

const installed = (names: string[]) =>
  names.map((name, i) => ({ id: `cat-${i}`, name, bundleId: `com.example.${name}`, path: `/Applications/${name}.app` }));
const catalogue = (names: string[]) => ({ result: { applications: installed(names), warnings: [] } });
const app = (name: string, i = 0) => ({ id: `${name}-${i}`, name, bundleId: `com.example.${name}`, path: `/Applications/${name}.app` });

const calls = async (page: Page, command: string) => (await recordedCalls(page)).filter((c) => c.command === command).map((c) => c.args);

/** The image a picture shows now, or null while it shows a drawn fallback. */
const shownImage = (pictureElement: Locator) => pictureElement.evaluate((el) => el.querySelector('img')?.getAttribute('src') ?? null);

/** Polls until the value matches; a loaded machine can take seconds to answer, so the wait is long. */
const eventually = <T>(read: () => T | Promise<T>) => expect.poll(read, { timeout: 30_000 });

/** Lets the page render twice, so that visibility changes have been delivered. */
const nextFrames = (page: Page) => page.evaluate(() => new Promise((done) => requestAnimationFrame(() => requestAnimationFrame(done))));

async function open(desktop?: CommandTable): Promise<Page> {
  return (await session.open(desktop ? { desktop } : {})).page;
}

describe('application icons', () => {
  it('asks once for an application that eight cards show, and once for the catalogue', async () => {
    const cards = Array.from({ length: 8 }, (_, i) => workspace(`w${i}`, `Space ${i}`, { applications: [app('Safari', i)] }));
    const page = await open({
      list_workspaces: [{ result: cards }],
      discover_applications: [catalogue(['Safari'])],
      application_icon: [{ result: SAFARI_ICON }],
    });
    await page.setViewportSize({ width: 1180, height: 2400 });
    const icons = page.getByRole('img', { name: 'Safari', exact: true });
    await eventually(() => icons.count()).toBe(8);
    await eventually(async () => (await Promise.all((await icons.all()).map(shownImage))).every((src) => src === SAFARI_ICON)).toBe(true);
    expect(await calls(page, 'application_icon')).toEqual([{ id: 'cat-0' }]);
    expect(await calls(page, 'discover_applications')).toHaveLength(1);
  });

  // More cards than fit on the screen, each with an application of its own.
  const names = Array.from({ length: 14 }, (_, i) => `App${i}`);
  const cards = names.map((name, i) => workspace(`w${i}`, `Space ${i}`, { applications: [app(name)] }));

  it('never asks for the icons of cards below the screen until they are scrolled into view', async () => {
    const page = await open({
      list_workspaces: [{ result: cards }],
      discover_applications: [catalogue(names)],
      application_icon: [{ result: SAFARI_ICON }],
    });
    await page.getByRole('button', { name: 'Launch Space 13' }).waitFor({ state: 'attached' });
    await eventually(async () => (await calls(page, 'application_icon')).length).toBeGreaterThan(0);
    const early = await calls(page, 'application_icon');
    expect(early).not.toContainEqual({ id: 'cat-13' });
    expect(early.length).toBeLessThan(names.length);

    await page.getByRole('button', { name: 'Launch Space 13' }).scrollIntoViewIfNeeded();
    await eventually(() => calls(page, 'application_icon')).toContainEqual({ id: 'cat-13' });
    expect(await shownImage(page.getByRole('img', { name: 'App13' }))).toBe(SAFARI_ICON);
  });

  it('keeps an icon whose call was running when its card left the screen', async () => {
    const page = await open({
      list_workspaces: [{ result: cards }],
      discover_applications: [catalogue(names)],
      application_icon: [{ result: SAFARI_ICON, hold: 'icons' }],
    });
    await eventually(() => calls(page, 'application_icon')).toContainEqual({ id: 'cat-0' });
    await page.getByRole('button', { name: 'Launch Space 13' }).scrollIntoViewIfNeeded();
    await nextFrames(page);
    await release(page, 'icons');
    await page.getByRole('button', { name: 'Launch Space 0' }).scrollIntoViewIfNeeded();
    // Held again, a second call would never answer: the icon can only come from the first one.
    await eventually(() => shownImage(page.getByRole('img', { name: 'App0' }))).toBe(SAFARI_ICON);
    expect((await calls(page, 'application_icon')).filter((args) => JSON.stringify(args) === '{"id":"cat-0"}')).toHaveLength(1);
  });

  it.each([
    ['not in the catalogue', ['Notes'], { result: SAFARI_ICON }, 'Application is not installed in a scanned location.'],
    ['whose icon fails', ['Safari'], { error: 'Cannot draw application icon' }, 'Cannot draw application icon'],
    ['whose icon cannot be drawn', ['Safari'], { result: 'data:image/png;base64,AAAA' }, 'Artwork could not be displayed'],
  ])('shows an empty tile for an application %s, saying why in its tooltip', async (_name, names, answer, why) => {
    const page = await open({
      list_workspaces: [{ result: [workspace('w', 'Browsing', { applications: [app('Safari')] })] }],
      discover_applications: [catalogue(names)],
      application_icon: [answer],
    });
    const icon = page.getByRole('img', { name: 'Safari', exact: true });
    await eventually(() => icon.getAttribute('title')).toBe(`Safari — icon unavailable: ${why}`);
    expect(await shownImage(icon)).toBeNull();
  });
});

describe('website and folder artwork', () => {
  it('shows site and folder artwork from the backend, and Safari for a site imported from it until it is edited', async () => {
    const page = await open({
      list_workspaces: [
        {
          result: [
            workspace('w', 'Reading', {
              websites: [{ id: 's', url: 'https://news.example.com/today?x=1', label: '', browserId: 'com.apple.Safari' }],
              folders: [{ id: 'f', path: '/home/zoe/Papers', bookmark: 'cGFwZXJz', securityScoped: false }],
            }),
          ],
        },
      ],
      discover_applications: [
        {
          result: {
            applications: [{ id: 'safari', name: 'Safari', bundleId: 'com.apple.Safari', path: '/Applications/Safari.app' }],
            warnings: [],
          },
        },
      ],
      application_icon: [{ result: SAFARI_ICON }],
      folder_icon: [{ result: TERMINAL_ICON }],
      website_icon: [{ result: TERMINAL_ICON }],
      inspect_folders: [
        { result: [{ id: 'f', path: '/home/zoe/Papers', name: 'Papers', bookmark: 'cmVuZXdlZA==', securityScoped: false, error: null }] },
      ],
    });
    const imported = page.getByRole('img', { name: 'Imported from Safari' });
    await eventually(() => shownImage(imported)).toBe(SAFARI_ICON);
    expect(await imported.getAttribute('title')).toBe('Imported from Safari');
    const folder = page.getByRole('img', { name: 'Papers · /home/zoe/Papers' });
    await eventually(() => shownImage(folder)).toBe(TERMINAL_ICON);
    expect(await calls(page, 'folder_icon')).toEqual([{ path: '/home/zoe/Papers', bookmark: 'cGFwZXJz', securityScoped: false }]);
    expect(await calls(page, 'website_icon')).toEqual([]);

    await page.getByRole('button', { name: 'Details for Reading' }).click();
    await page.getByRole('button', { name: 'Edit' }).click();
    const editor = page.getByRole('dialog', { name: 'Edit Workspace' });
    await eventually(() => shownImage(editor.getByRole('img', { name: 'Imported from Safari' }))).toBe(SAFARI_ICON);
    // The row's folder artwork is asked for with the bookmark its check renewed.
    await eventually(() => calls(page, 'folder_icon')).toContainEqual({
      path: '/home/zoe/Papers',
      bookmark: 'cmVuZXdlZA==',
      securityScoped: false,
    });

    await editor.getByRole('textbox', { name: 'Website 1' }).fill('https://docs.example.org/guide');
    const typed = editor.getByRole('img', { name: 'https://docs.example.org/guide' });
    await eventually(() => shownImage(typed)).toBe(TERMINAL_ICON);
    expect(await editor.getByRole('img', { name: 'Imported from Safari' }).count()).toBe(0);
    expect(await calls(page, 'website_icon')).toEqual([{ url: 'https://docs.example.org' }]);
  });

  it('does not ask again for a site whose artwork failed a moment ago', async () => {
    const page = await open({
      list_workspaces: [
        {
          result: [
            workspace('a', 'First', { websites: [{ id: 's1', url: 'https://down.example.com/a', label: 'Down' }] }),
            workspace('b', 'Second', { websites: [{ id: 's2', url: 'https://down.example.com/b', label: 'Down too' }] }),
          ],
        },
      ],
      website_icon: [{ error: 'Website icon unavailable' }],
    });
    await page.getByRole('img', { name: 'Down too' }).waitFor();
    await eventually(() => calls(page, 'website_icon')).toEqual([{ url: 'https://down.example.com' }]);
    await page.getByRole('button', { name: 'Details for Second' }).click();
    await page.getByRole('dialog', { name: 'Second' }).getByRole('img', { name: 'Down too' }).waitFor();
    expect(await calls(page, 'website_icon')).toHaveLength(1);
  });
});

describe('browser mode', () => {
  it("shows the page's own browser icon for a site imported from a browser, fallbacks for the rest", async () => {
    const imported = workspace('w', 'Reading', {
      applications: [{ id: 'a', name: 'Safari', bundleId: 'com.apple.Safari' }],
      websites: [{ id: 's', url: 'https://news.example.com/', label: 'News', browserId: 'com.apple.Safari' }],
      folders: [{ id: 'f', path: '~/Papers' }],
    });
    const { page } = await session.open({ storage: { 'quillmar.workspaces.v1': JSON.stringify({ version: 1, items: [imported] }) } });
    const site = page.getByRole('img', { name: 'Imported from Safari' });
    await eventually(() => shownImage(site)).toBe('/app-icons/com.apple.Safari.png');
    await eventually(() => site.locator('img').evaluate((img) => (img as HTMLImageElement).naturalWidth)).toBe(64);
    expect(await page.getByRole('img', { name: 'Safari', exact: true }).locator('img').count()).toBe(0);
    expect(await page.getByRole('img', { name: 'Papers · ~/Papers' }).locator('.resource-tile-folder').count()).toBe(1);
  });

  it('names the source browser in the details in the interface font, the address in the code font', async () => {
    const imported = workspace('w', 'Reading', {
      websites: [{ id: 's', url: 'https://news.example.com/', label: 'News', browserId: 'com.apple.Safari' }],
    });
    const { page } = await session.open({ storage: { 'quillmar.workspaces.v1': JSON.stringify({ version: 1, items: [imported] }) } });
    await page.getByRole('button', { name: 'Details for Reading' }).click();
    const details = page.getByRole('dialog', { name: 'Reading' });
    await details.getByRole('button', { name: 'News' }).click();
    const font = (term: string) =>
      details
        .locator('.entry-facts div')
        .filter({ hasText: term })
        .locator('dd')
        .evaluate((dd) => getComputedStyle(dd).fontFamily);
    const interfaceFont = await details.evaluate((el) => getComputedStyle(el).fontFamily);
    expect(await font('Imported from')).toBe(interfaceFont);
    expect(await font('URL')).not.toBe(interfaceFont);
  });

  it('shows every fallback and asks for nothing', async () => {
    const page = await open();
    await page.getByRole('button', { name: 'Launch Development' }).waitFor();
    const previews = page.getByRole('list', { name: 'Resource preview' });
    await eventually(() => previews.getByRole('img').count()).toBeGreaterThan(0);
    expect(await previews.locator('img').count()).toBe(0);
    expect(await previews.locator('.resource-tile').count()).toBe(await previews.getByRole('img').count());
  });
});

describe('accessibility of loaded pictures', () => {
  for (const theme of ['dark', 'light'] as const) {
    it(`cards, details and editor rows with pictures pass axe, ${theme}`, async () => {
      const { page } = await session.open({
        colorScheme: theme,
        desktop: {
          list_workspaces: [
            {
              result: [
                workspace('w', 'Reading', {
                  applications: [app('Safari'), app('Notes')],
                  websites: [{ id: 's', url: 'https://news.example.com/', label: 'News', browserId: 'com.apple.Safari' }],
                  folders: [{ id: 'f', path: '/home/zoe/Papers' }],
                }),
              ],
            },
          ],
          discover_applications: [catalogue(['Safari'])],
          application_icon: [{ result: SAFARI_ICON }],
          folder_icon: [{ result: TERMINAL_ICON }],
          inspect_folders: [{ result: [{ id: 'f', path: '/home/zoe/Papers', name: 'Papers', securityScoped: false, error: null }] }],
        },
      });
      await eventually(() => page.locator('.card-preview img').count()).toBe(3);
      await expectAccessible(page, `cards, ${theme}`);
      await page.getByRole('button', { name: 'Details for Reading' }).click();
      const details = page.getByRole('dialog', { name: 'Reading' });
      await eventually(() => details.locator('img').count()).toBe(3);
      expect(await details.getByRole('button', { name: 'Safari', exact: true }).count()).toBe(1);
      await expectAccessible(page, `details, ${theme}`);
      await page.getByRole('button', { name: 'Edit' }).click();
      const editor = page.getByRole('dialog', { name: 'Edit Workspace' });
      await eventually(() => editor.locator('img').count()).toBe(3);
      await expectAccessible(page, `editor, ${theme}`);
    });
  }
});
