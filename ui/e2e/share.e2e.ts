// Share links end to end in the built page: the browser's handoff link received by the desktop
// page (shell double), reviewed in the details dialog, waiting while the editor is open, and
// received once when it arrives both at start and as an event.

import { describe, expect, it } from 'vitest';
import type { Page } from 'playwright-core';
import { MOD, expectApart, openApp, openUrls, recordedCalls, shareLink, usePageSession } from './harness';
import type { CommandTable, LinkOptions } from './harness';

const session = usePageSession();
const stamp = '2026-11-04T16:20:00.000Z';
const notes = {
  id: 'notes',
  name: 'Notes',
  description: 'Already here.',
  icon: 'book',
  accent: 'persimmon',
  createdAt: stamp,
  updatedAt: stamp,
  applications: [{ id: 'n1', name: 'Notes', bundleId: null }],
  websites: [],
  folders: [],
  snapshot: null,
};
// A failure long enough for the banner to reach its full width.
const UNSAVED = 'This workspace is not in the library. Save it to the library, then launch it again.';
const REVIEW_LINE = 'Workspace received from the browser. Review these resources before launching.';
const WAITING = 'Workspace received from browser. Finish or close the current workspace dialog to review it.';

/** The link of the browser handoff dialog for the sample "Development". */
async function handoffLink(): Promise<string> {
  const { page } = await session.open();
  await page.getByRole('button', { name: 'Launch Development' }).click();
  const href = await page.getByRole('link', { name: 'Open in Quillmar for Mac' }).getAttribute('href');
  expect(href).toMatch(/^quillmar:\/\/launch-workspace\?v=1&data=/);
  return href!;
}

function desktop(extra: CommandTable = {}): CommandTable {
  return { list_workspaces: [{ result: [notes] }], save_workspace: [{ result: null }], ...extra };
}

async function openDesktop(table: CommandTable, links: LinkOptions = {}, viewport?: { width: number; height: number }): Promise<Page> {
  const page = (await session.open({ desktop: table, links, ...(viewport ? { viewport } : {}) })).page;
  await page.getByRole('button', { name: 'Launch Notes' }).waitFor();
  return page;
}

describe('receiving share links', () => {
  it('opens the handoff link for review, blocks shortcuts, and saves it to the library under a new id', async () => {
    const link = await handoffLink();
    const page = await openDesktop(desktop(), { start: [link] });
    const review = page.getByRole('dialog', { name: 'Development' });
    await review.getByText(REVIEW_LINE).waitFor();
    expect(await review.innerText()).toContain('4 apps · 1 website · 1 folder');
    expect(await review.getByRole('button', { name: 'More workspace actions' }).count()).toBe(0);

    await page.keyboard.press(`${MOD}+1`);
    await page.waitForTimeout(150);
    expect(await page.getByRole('dialog').count()).toBe(1);
    expect(await page.getByRole('dialog', { name: 'Notes' }).count()).toBe(0);

    await review.getByRole('button', { name: 'Save to library' }).click();
    await page.getByText('Workspace saved').waitFor();
    await review.getByRole('button', { name: 'More workspace actions' }).waitFor();
    expect(await review.getByText(REVIEW_LINE).count()).toBe(0);
    const save = (await recordedCalls(page)).find((c) => c.command === 'save_workspace')!;
    const saved = (save.args as { workspace: Record<string, unknown> }).workspace;
    expect(saved).toMatchObject({ name: 'Development', description: 'Code. Build. Ship.', snapshot: null });
    expect(saved.id).not.toBe('dev');
    expect((saved.applications as { id: string }[])[0].id).toBe('dev-app-0');
    await page.keyboard.press('Escape');
    expect(await page.locator('.card-name').allTextContents()).toEqual(['Notes', 'Development']);
  });

  it('shows where each received application starts, and warns where that is outside the application folders', async () => {
    const sent = {
      ...notes,
      id: 'sent',
      name: 'Sent',
      applications: [
        { id: 's1', name: 'Notes', bundleId: null, path: '/home/ann/Downloads/notes.desktop' },
        { id: 's2', name: 'Editor', bundleId: 'org.example.Editor', path: '/usr/share/applications/org.example.Editor.desktop' },
        { id: 's3', name: 'Mail', bundleId: 'org.example.Mail' },
      ],
    };
    const link = shareLink(sent);
    const page = await openDesktop(desktop(), { start: [link] });
    const review = page.getByRole('dialog', { name: 'Sent' });
    await review.getByText(REVIEW_LINE).waitFor();
    // Said at the top, beside the review line, before the sections below.
    await review.getByText('Notes starts from outside the application folders. See Applications below.').waitFor();
    const sources = review.getByRole('list', { name: 'These applications start from:' }).getByRole('listitem');
    expect((await sources.allInnerTexts()).map((text) => text.replace(/\s+/g, ' ').trim())).toEqual([
      'Notes /home/ann/Downloads/notes.desktop Outside the application folders: it starts only if you installed or trusted it on this computer.',
      'Editor /usr/share/applications/org.example.Editor.desktop',
      'Mail The installed application org.example.Mail',
    ]);
    // A workspace of the library names its own applications: no such list.
    await page.keyboard.press('Escape');
    await page.getByRole('button', { name: 'Details for Notes' }).click();
    await page.getByRole('dialog', { name: 'Notes' }).getByRole('button', { name: 'More workspace actions' }).waitFor();
    expect(await page.locator('.launch-sources').count()).toBe(0);
  });

  it('a link arriving while the editor is open waits with its toast, then opens for review', async () => {
    const link = await handoffLink();
    const page = await openDesktop(desktop());
    await page.getByRole('button', { name: 'New Workspace' }).click();
    const editor = page.getByRole('dialog', { name: 'Create Workspace' });
    await openUrls(page, [link]);
    await page.getByText(WAITING).waitFor();
    expect(await page.getByRole('dialog').count()).toBe(1);
    await page.keyboard.press('Escape');
    await editor.waitFor({ state: 'detached' });
    await page.getByRole('dialog', { name: 'Development' }).getByText(REVIEW_LINE).waitFor();
    expect(await page.getByText(WAITING).count()).toBe(0);
  });

  it('the same link at start and as an event within one second is reviewed once', async () => {
    const link = await handoffLink();
    const opened = await openApp(session.browser, 'about:blank', { desktop: desktop(), links: { start: [link] } });
    session.track(opened);
    const { page } = opened;
    // The page's clock stands still, so the event comes "at the same moment" as the start link.
    await page.clock.setFixedTime(new Date('2026-12-01T10:00:00Z'));
    await page.goto(session.url);
    const review = page.getByRole('dialog', { name: 'Development' });
    await review.getByText(REVIEW_LINE).waitFor();
    await openUrls(page, [link]);
    await page.keyboard.press('Escape');
    await review.waitFor({ state: 'detached' });
    await page.waitForTimeout(200);
    expect(await page.getByRole('dialog').count()).toBe(0);
    expect(await page.getByText(WAITING).count()).toBe(0);
  });

  it('Edit ends the review and opens the editor on the received workspace', async () => {
    const link = await handoffLink();
    const page = await openDesktop(desktop({ inspect_folders: [{ result: [] }] }), { start: [link] });
    await page.getByRole('dialog', { name: 'Development' }).getByRole('button', { name: 'Edit' }).click();
    const editor = page.getByRole('dialog', { name: 'Edit Workspace' });
    expect(await editor.getByRole('textbox', { name: 'Name' }).inputValue()).toBe('Development');
    await editor.getByRole('button', { name: 'Save Workspace' }).click();
    await editor.waitFor({ state: 'detached' });
    expect(await page.getByRole('dialog').count()).toBe(0);
    expect(await page.locator('.card-name').allTextContents()).toEqual(['Notes', 'Development']);
  });

  it('launching an unsaved received workspace shows the backend failure in the banner and the dialog', async () => {
    const link = await handoffLink();
    // A window low enough for the dialog to fill its height.
    const page = await openDesktop(desktop({ launch_workspace: [{ error: UNSAVED }] }), { start: [link] }, { width: 1180, height: 520 });
    const review = page.getByRole('dialog', { name: 'Development' });
    await review.getByRole('button', { name: 'Launch Workspace' }).click();
    await review.locator('.error-line').getByText(UNSAVED).waitFor();
    expect(await page.locator('.launch-error').innerText()).toContain(UNSAVED);
    // The banner never covers the dialog, whose launch button stays whole and pressable.
    await expectApart(review, page.locator('.launch-error'));
    expect(
      await review.getByRole('button', { name: 'Launch Workspace' }).evaluate((button) => {
        const box = button.getBoundingClientRect();
        const middle = (box.top + box.bottom) / 2;
        return [
          [box.left + 6, middle],
          [box.right - 6, middle],
        ].every(([x, y]) => button.contains(document.elementFromPoint(x, y)));
      }),
    ).toBe(true);
    const launch = (await recordedCalls(page)).find((c) => c.command === 'launch_workspace')!;
    expect((launch.args as { workspaceId: string }).workspaceId).not.toBe('dev');
  });

  const tooMany = { ...notes, folders: Array.from({ length: 31 }, (_, i) => ({ id: `f${i}`, path: `/srv/${i}` })) };
  const tooManyLink = shareLink(tooMany);

  it.each<[string, LinkOptions, string[], string]>([
    ['a link with 31 folders', {}, [tooManyLink], 'Use at most 30 resources of each kind.'],
    ['a link of another version', {}, ['quillmar://launch-workspace?v=2&data=e30'], 'Unsupported workspace launch link.'],
    [
      'a link whose data is not JSON',
      {},
      [`quillmar://launch-workspace?v=1&data=${Buffer.from('not json').toString('base64url')}`],
      'The workspace launch payload is not valid JSON.',
    ],
    [
      'a failing start-link request',
      { startError: 'The bridge is closed' },
      [],
      'Cannot receive desktop workspace links: The bridge is closed',
    ],
  ])('shows %s in the launch error banner', async (_name, links, delivered, message) => {
    const page = await openDesktop(desktop(), links);
    if (delivered.length > 0) await openUrls(page, delivered);
    await page.getByRole('alert').filter({ hasText: message }).waitFor();
    expect(await page.getByRole('dialog').count()).toBe(0);
  });
});
