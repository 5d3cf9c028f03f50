// Frame geometry at the documented window widths, and page switching.

import { describe, expect, it } from 'vitest';
import { usePageSession } from './harness';

const session = usePageSession();

describe('frame layout', () => {
  it.each([
    // width, sidebar, search field, grid columns, labels shown
    [1500, 300, 260, 2, true],
    [1180, 236, 180, 2, true],
    [1000, 214, 180, 1, true],
    [660, 64, 180, 1, false],
  ])('at %i px: sidebar %i, search %i, %i column(s), labels %s', async (width, sidebar, search, columns, labels) => {
    const { context, page } = await session.open({ viewport: { width, height: 760 } });
    await page.getByRole('button', { name: 'Launch Design' }).waitFor();
    const measured = await page.evaluate(() => {
      const grid = document.querySelector('.workspace-grid')!;
      const card = document.querySelector('.workspace-card')!;
      return {
        sidebar: Math.round(document.querySelector('.sidebar')!.getBoundingClientRect().width),
        search: Math.round(document.querySelector('.search-field')!.getBoundingClientRect().width),
        columns: getComputedStyle(grid).gridTemplateColumns.split(' ').length,
        cardWidth: card.getBoundingClientRect().width,
        cardHeight: card.getBoundingClientRect().height,
        labels: getComputedStyle(document.querySelector('.nav-label')!).display !== 'none',
        windowScrolls: document.scrollingElement!.scrollHeight > window.innerHeight,
      };
    });
    expect(measured).toMatchObject({ sidebar, search, columns, labels, cardHeight: 320, windowScrolls: false });
    if (columns === 1) expect(measured.cardWidth).toBeLessThanOrEqual(650);
    await context.close();
  });

  it('switches pages from the sidebar, and Quick Switch leaves the page as it is', async () => {
    const { context, page } = await session.open();
    await page.getByRole('button', { name: 'Launch Design' }).waitFor();
    const nav = page.getByRole('navigation', { name: 'Main navigation' });
    await nav.getByRole('button', { name: 'Templates' }).click();
    await page.getByRole('heading', { name: 'Templates' }).waitFor();
    expect(await nav.getByRole('button', { name: 'Templates' }).getAttribute('aria-current')).toBe('page');
    await nav.getByRole('button', { name: 'Quick switcher' }).click();
    await page.getByRole('button', { name: /^Job Hunting/ }).click();
    await page.getByRole('dialog', { name: 'Job Hunting' }).waitFor();
    expect(await page.getByRole('heading', { name: 'Templates' }).isVisible()).toBe(true);
    await page.keyboard.press('Escape');
    await nav.getByRole('button', { name: 'Settings' }).click();
    await page.getByRole('heading', { name: 'Settings' }).waitFor();
    expect(await nav.getByRole('button', { name: /Workspaces/ }).getAttribute('aria-current')).toBeNull();
    await context.close();
  });
});
