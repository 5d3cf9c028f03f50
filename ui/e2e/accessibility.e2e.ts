// axe-core checks in Chromium: every page and dialog of the tour in both themes, the
// browser-mode handoff dialog, and the details dialog's window layout where layouts do not work.

import { describe, it } from 'vitest';
import { expectAccessible } from './accessibility';
import { storedLayout, workspaceRecord } from './fixtures';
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

    it(`the window layout with its buttons disabled and the reason beside them passes axe, ${theme}`, async () => {
      const tiles = workspaceRecord('tiles', 'Tiles', {
        applications: [{ id: 't-term', name: 'Terminal', bundleId: null }],
        windowLayout: storedLayout,
      });
      const unavailable = { available: false, system: null, reason: 'No window manager is running on this display' };
      const { page } = await session.open({
        desktop: { list_workspaces: [{ result: [tiles] }], window_layout_support: [{ result: unavailable }] },
        colorScheme: theme,
      });
      await page.getByRole('button', { name: 'Details for Tiles' }).click();
      await page.getByText(unavailable.reason).scrollIntoViewIfNeeded();
      await expectAccessible(page, `window layout unavailable, ${theme}`);
    });
  }
});
