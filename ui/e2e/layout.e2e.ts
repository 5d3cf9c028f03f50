// Frame geometry at the documented window widths, and page switching.

import { describe, expect, it } from 'vitest';
import { workspaceRecord } from './fixtures';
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

  const full = workspaceRecord('full', 'Full', {
    applications: ['Notes', 'Mail', 'Maps', 'Music', 'Books', 'News'].map((name, i) => ({
      id: `a${i}`,
      name,
      bundleId: `com.apple.${name}`,
    })),
    websites: [{ id: 's1', url: 'https://example.org/', label: 'Example' }],
    folders: [{ id: 'f1', path: '/Users/zoe/Drafts', bookmark: 'b2xk', securityScoped: false }],
  });

  it.each([
    [480, 'grid'],
    [360, 'grid'],
    [360, 'list'],
  ])('at %i px the %s card holds its whole preview row, and its "+" button can be pressed', async (width, view) => {
    const { page } = await session.open({
      viewport: { width, height: 760 },
      storage: { 'quillmar.workspaces.v1': JSON.stringify({ version: 1, items: [full] }) },
    });
    await page.getByRole('button', { name: 'Launch Full' }).waitFor();
    await page.getByRole('button', { name: `${view} view` }).click();
    const more = page.getByRole('button', { name: 'View 3 more resources in Full' });
    await more.scrollIntoViewIfNeeded();
    const outside = await page.evaluate(() => {
      const card = document.querySelector('.workspace-card')!.getBoundingClientRect();
      return Array.from(document.querySelectorAll('.card-preview > li'))
        .map((item) => item.getBoundingClientRect())
        .filter((box) => box.left < card.left || box.right > card.right || box.top < card.top || box.bottom > card.bottom).length;
    });
    expect(outside).toBe(0);
    await more.click({ trial: true, timeout: 5000 });
    await more.click();
    await page.getByRole('dialog', { name: 'Full' }).waitFor();
  });

  it('names one resource left out of the preview in the singular', async () => {
    const six = { ...full, id: 'six', name: 'Six', applications: full.applications.slice(0, 4) };
    const { page } = await session.open({ storage: { 'quillmar.workspaces.v1': JSON.stringify({ version: 1, items: [six] }) } });
    await page.getByRole('button', { name: 'View 1 more resource in Six' }).waitFor();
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
