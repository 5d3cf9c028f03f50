// Screenshots for review: every page and dialog of the tour in both themes at the window's
// initial size, the narrow layouts, and browser mode. Written to test-results/screenshots/.

import { mkdir } from 'node:fs/promises';
import { fileURLToPath } from 'node:url';
import { beforeAll, describe, it } from 'vitest';
import type { Page } from 'playwright-core';
import { usePageSession } from './harness';
import { TOUR_TIMEOUT_MS, tour, tourReady, tourTable } from './tour';

const OUT = fileURLToPath(new URL('../test-results/screenshots/', import.meta.url));
const session = usePageSession();

beforeAll(() => mkdir(OUT, { recursive: true }));

async function shot(page: Page, name: string) {
  await page.waitForTimeout(250); // let entry animations finish
  await page.screenshot({ path: `${OUT}${name}.png` });
}

describe('screenshots', () => {
  for (const theme of ['dark', 'light'] as const) {
    it(
      `every page and dialog, ${theme}`,
      async () => {
        const { page } = await session.open({ desktop: tourTable, colorScheme: theme });
        await tour(page, (state) => shot(page, `${state}-${theme}`));
      },
      TOUR_TIMEOUT_MS,
    );
  }

  it.each([
    ['narrow-1000', { width: 1000, height: 720 }, 'grid'],
    ['narrow-1000-list', { width: 1000, height: 720 }, 'list'],
    ['narrow-640', { width: 640, height: 720 }, 'grid'],
  ])('%s', async (name, viewport, view) => {
    const { page } = await session.open({ desktop: tourTable, colorScheme: 'dark', viewport });
    await tourReady(page);
    if (view === 'list') await page.getByRole('button', { name: 'list view' }).click();
    await shot(page, name);
  });

  it('browser mode with the handoff dialog, light', async () => {
    const { page } = await session.open({ colorScheme: 'light' });
    await page.getByRole('button', { name: 'Launch Design' }).waitFor();
    await shot(page, 'browser-light');
    await page.getByRole('button', { name: 'Launch Development' }).click();
    await shot(page, 'handoff-light');
  });
});
