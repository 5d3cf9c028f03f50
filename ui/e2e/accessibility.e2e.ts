// axe-core checks in Chromium: every page and dialog of the tour in both themes, and the
// browser-mode handoff dialog.

import { describe, it } from 'vitest';
import { expectAccessible } from './accessibility';
import { usePageSession } from './harness';
import { TOUR_TIMEOUT_MS, tour, tourTable } from './tour';

const session = usePageSession();

describe('accessibility', () => {
  for (const theme of ['dark', 'light'] as const) {
    it(
      `every page and dialog passes axe, ${theme}`,
      async () => {
        const { page } = await session.open({ desktop: tourTable, colorScheme: theme });
        await tour(page, (state) => expectAccessible(page, `${state}, ${theme}`));
      },
      TOUR_TIMEOUT_MS,
    );

    it(`the browser library and the handoff dialog pass axe, ${theme}`, async () => {
      const { page } = await session.open({ colorScheme: theme });
      await page.getByRole('button', { name: 'Launch Development' }).click();
      await page.getByRole('dialog', { name: 'Launch Development' }).waitFor();
      await expectAccessible(page, `handoff, ${theme}`);
    });
  }
});
