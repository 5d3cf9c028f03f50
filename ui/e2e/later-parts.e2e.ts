// The pages and dialogs opened after the first screen come in a script of their own, loaded in
// the background once the first list is on screen. A dialog asked for before that script has
// arrived opens when it arrives, and the page behind it stays as it was meanwhile.

import { describe, expect, it } from 'vitest';
import type { Request } from 'playwright-core';
import { MOD, release, usePageSession } from './harness';

const session = usePageSession();

const LATER_SCRIPT = /\/assets\/opened-later-[\w-]+\.js$/;

describe('pages and dialogs opened later', () => {
  it('are loaded without any action once the first list is on screen, not before', async () => {
    const requested: string[] = [];
    const { page } = await session.open({
      desktop: { list_workspaces: [{ result: [], hold: 'list' }] },
      prepare: async (context) => void context.on('request', (request: Request) => requested.push(request.url())),
    });
    await page.getByText('Loading workspaces…').waitFor();
    expect(requested.filter((url) => LATER_SCRIPT.test(url))).toEqual([]);

    const later = page.waitForRequest(LATER_SCRIPT);
    await release(page, 'list');
    await page.getByText('Make room for your first flow').waitFor();
    await later;
  });

  it('open when the script arrives if asked for before, with the page kept and focus inside', async () => {
    let letScriptGo!: () => void;
    const scriptHeld = new Promise<void>((go) => (letScriptGo = go));
    const { page } = await session.open({
      prepare: async (context) => {
        await context.route(LATER_SCRIPT, async (route) => {
          await scriptHeld;
          await route.continue();
        });
      },
    });
    const cards = page.locator('.card-name');
    await cards.first().waitFor();
    const cardCount = await cards.count();

    await page.keyboard.press(`${MOD}+K`);
    const quickSwitch = page.getByRole('dialog', { name: 'Quick Switch' });
    expect(await quickSwitch.count()).toBe(0);
    expect(await cards.count()).toBe(cardCount);

    letScriptGo();
    await quickSwitch.waitFor();
    expect(await page.evaluate(() => document.activeElement?.getAttribute('aria-label'))).toBe('Find a workspace');
    expect(await cards.count()).toBe(cardCount);
  });
});
