// Window layouts in the built page with the desktop shell double (and in browser mode): the
// details dialog's picture, Capture Layout, Drop Layout, the option to move running windows,
// Close Workspace, the reason when layouts do not work here, Detect's capture option and the
// notes of a launch.

import { describe, expect, it } from 'vitest';
import type { Locator, Page } from 'playwright-core';
import { layoutWindow, storedLayout, workspaceRecord } from './fixtures';
import { openUrls, recordedCalls, release, shareLink, usePageSession } from './harness';
import type { CommandTable } from './harness';

const session = usePageSession();

const applications = [
  { id: 't-term', name: 'Terminal', bundleId: null, path: '/usr/share/applications/xterm.desktop' },
  { id: 't-edit', name: 'Editor', bundleId: null, path: '/usr/share/applications/editor.desktop' },
];
const arranged = workspaceRecord('tiles', 'Tiles', { applications, windowLayout: storedLayout });
const plain = workspaceRecord('plain', 'Plain', { applications });

const available = { result: { available: true, system: 'x11', reason: null } };
const NO_WM = 'No window manager is running on this display';
const unavailable = { result: { available: false, system: null, reason: NO_WM } };

async function openDetails(table: CommandTable, name = 'Tiles'): Promise<{ page: Page; dialog: Locator }> {
  const { page } = await session.open({
    desktop: { list_workspaces: [{ result: [arranged, plain] }], window_layout_support: [available], ...table },
  });
  await page.getByRole('button', { name: `Details for ${name}` }).click();
  return { page, dialog: page.getByRole('dialog', { name }) };
}

const calls = async (page: Page, command: string) => (await recordedCalls(page)).filter((c) => c.command === command);
const savedArgs = async (page: Page) =>
  (await calls(page, 'save_workspace')).map((c) => (c.args as { workspace: Record<string, unknown> }).workspace);
const picture = (dialog: Locator) => dialog.getByRole('img', { name: /^Window layout:/ });
const button = (dialog: Locator, name: string) => dialog.getByRole('button', { name, exact: true });

describe('the window layout in the details dialog', () => {
  it('shows the stored layout as a picture with its windows listed, and captures again from the keyboard', async () => {
    const recaptured = {
      ...arranged,
      windowLayout: { ...storedLayout, capturedAt: '2026-12-17T10:30:00Z', windows: [storedLayout.windows[1]] },
    };
    const { page, dialog } = await openDetails({ capture_window_layout: [{ hold: 'capture', result: recaptured }] });
    expect(await picture(dialog).getAttribute('aria-label')).toBe('Window layout: 2 windows on 2 desktops and 1 monitor');
    expect(await dialog.getByRole('list', { name: 'Windows, front to back' }).getByRole('listitem').allInnerTexts()).toEqual([
      'Editor: Desktop 2 · two',
      'Terminal: Desktop 1 · one, maximized',
    ]);
    // One captioned row per desktop, each window labelled in its box.
    expect(await dialog.locator('.layout-caption').allTextContents()).toEqual(['Desktop 1 · one', 'Desktop 2 · two']);
    expect(await dialog.locator('.layout-window text').allTextContents()).toEqual(['Terminal', 'Editor']);
    expect(await dialog.locator('.layout-captured').innerText()).toMatch(/^Captured Dec 17, /);
    expect(await dialog.getByText('Windows are arranged as the saved layout shows.').isVisible()).toBe(true);

    await button(dialog, 'Capture Layout').focus();
    await page.keyboard.press('Enter');
    await button(dialog, 'Capturing…').waitFor();
    expect(await button(dialog, 'Close Workspace').isDisabled()).toBe(true);
    await page.keyboard.press('Escape');
    expect(await dialog.isVisible()).toBe(true);
    await release(page, 'capture');
    await page.getByText('Window layout captured').waitFor();
    expect(await picture(dialog).getAttribute('aria-label')).toBe('Window layout: 1 window on 1 monitor');
    expect(await dialog.locator('.layout-caption').count()).toBe(0);
    expect(await calls(page, 'capture_window_layout')).toEqual([{ command: 'capture_window_layout', args: { workspaceId: 'tiles' } }]);
  });

  it('shows a capture failure in the error line and keeps the layout', async () => {
    const failure = 'Open the workspace’s applications first: none of them has a window open';
    const { dialog } = await openDetails({ capture_window_layout: [{ error: failure }] });
    await button(dialog, 'Capture Layout').click();
    await dialog.getByRole('alert').getByText(failure).waitFor();
    expect(await picture(dialog).isVisible()).toBe(true);
  });

  it('drops the layout through the save, and keeps it when the save fails', async () => {
    const { page, dialog } = await openDetails({ save_workspace: [{ error: 'The workspace database is locked.' }, { result: null }] });
    await button(dialog, 'Drop Layout').click();
    await dialog.getByRole('alert').getByText('The workspace database is locked.').waitFor();
    expect(await picture(dialog).isVisible()).toBe(true);

    await button(dialog, 'Drop Layout').click();
    await page.getByText('Window layout dropped').waitFor();
    await dialog.getByText('No window layout captured.').waitFor();
    expect(await button(dialog, 'Drop Layout').count()).toBe(0);
    const [, dropped] = await savedArgs(page);
    expect(dropped).not.toHaveProperty('windowLayout');
    expect(dropped).toMatchObject({ id: 'tiles', applications });
    expect(await dialog.getByText('Window arrangement is not restored.').isVisible()).toBe(true);
  });

  it('saves the option to move windows already running, keeping the rest of the layout', async () => {
    const { page, dialog } = await openDetails({ save_workspace: [{ result: null }] });
    const option = dialog.getByRole('checkbox', { name: 'Also move windows of applications already running' });
    expect(await option.isChecked()).toBe(true);
    await option.focus();
    await page.keyboard.press('Space');
    await page.getByText('Workspace saved').waitFor();
    expect(await option.isChecked()).toBe(false);
    const [saved] = await savedArgs(page);
    expect(saved.windowLayout).toEqual({ ...storedLayout, moveRunningWindows: false });
  });

  it('closes the workspace and says which windows closed and which are still open', async () => {
    const { page, dialog } = await openDetails({
      close_workspace: [
        {
          hold: 'close',
          result: { closed: ['Terminal'], stillOpen: [{ resource: 'Editor', title: 'notes.txt' }], note: 'Waited 10 seconds.' },
        },
        { result: { closed: [], stillOpen: [], note: null } },
      ],
    });
    await button(dialog, 'Close Workspace').click();
    await button(dialog, 'Closing…').waitFor();
    expect(await button(dialog, 'Drop Layout').isDisabled()).toBe(true);
    await release(page, 'close');
    const report = dialog.getByRole('status');
    await report.getByText('Closed: Terminal').waitFor();
    expect(await report.innerText()).toMatch(/Still open, perhaps asking to save:\s+Editor “notes.txt”\s+Waited 10 seconds\./);
    expect(await calls(page, 'close_workspace')).toEqual([{ command: 'close_workspace', args: { workspaceId: 'tiles' } }]);

    await button(dialog, 'Close Workspace').click();
    await report.getByText('None of its windows was open.').waitFor();
  });

  it('disables Capture Layout and Close Workspace with the reason beside them when layouts do not work here', async () => {
    const { page, dialog } = await openDetails({
      window_layout_support: [unavailable],
      save_workspace: [{ result: null }],
      launch_workspace: [{ result: [{ resource: 'Terminal', error: null }] }],
    });
    const reason = dialog.getByText(NO_WM);
    await reason.waitFor();
    expect(await reason.isVisible()).toBe(true);
    for (const name of ['Capture Layout', 'Close Workspace']) {
      expect(await button(dialog, name).isDisabled()).toBe(true);
      expect(await button(dialog, name).getAttribute('aria-describedby')).toBe(await reason.getAttribute('id'));
    }
    // The stored picture, dropping and launching work as before.
    expect(await picture(dialog).isVisible()).toBe(true);
    await button(dialog, 'Launch Workspace').click();
    await dialog.locator('.activity-summary').waitFor();
    await button(dialog, 'Drop Layout').click();
    await page.getByText('Window layout dropped').waitFor();
  });

  it('takes a failed support question as the reason', async () => {
    const { dialog } = await openDetails({ window_layout_support: [{ error: 'The window helper did not answer.' }] }, 'Plain');
    await dialog.getByText('The window helper did not answer.').waitFor();
    expect(await dialog.getByText('No window layout captured.').isVisible()).toBe(true);
    expect(await button(dialog, 'Capture Layout').isDisabled()).toBe(true);
  });

  it('shows a received layout for review without its buttons; a damaged one as none; labels as plain text', async () => {
    const { page } = await session.open({ desktop: { list_workspaces: [{ result: [] }], window_layout_support: [available] } });
    await page.getByText('Make room for your first flow').waitFor();
    const hostile = '<img src=x onerror="document.title=1">';
    const sent = {
      ...arranged,
      name: 'Sent',
      windowLayout: { ...storedLayout, windows: [layoutWindow('t-term', hostile, 0, [0, 0, 400, 300])] },
    };
    await openUrls(page, [shareLink(sent)]);
    const review = page.getByRole('dialog', { name: 'Sent' });
    await review.getByRole('listitem').getByText(`${hostile}: Desktop 1 · one`).waitFor();
    expect(await review.locator('img').count()).toBe(0);
    expect(await button(review, 'Capture Layout').count()).toBe(0);
    expect(await review.getByRole('checkbox').count()).toBe(0);
    await page.keyboard.press('Escape');

    const damaged = {
      ...arranged,
      name: 'Damaged',
      windowLayout: { ...storedLayout, windows: [{ ...storedLayout.windows[0], width: 'wide' }] },
    };
    await openUrls(page, [shareLink(damaged)]);
    const second = page.getByRole('dialog', { name: 'Damaged' });
    await second.getByText('None: the saved layout could not be read.').waitFor();
    expect(await picture(second).count()).toBe(0);
    expect(await second.getByText('Window arrangement is not restored.').isVisible()).toBe(true);
  });
});

describe('window layouts in browser mode', () => {
  it('shows the stored picture, says capturing needs the desktop app, and still drops the layout', async () => {
    const { page } = await session.open({ storage: { 'quillmar.workspaces.v1': JSON.stringify({ version: 1, items: [arranged] }) } });
    await page.getByRole('button', { name: 'Details for Tiles' }).click();
    const dialog = page.getByRole('dialog', { name: 'Tiles' });
    expect(await picture(dialog).isVisible()).toBe(true);
    const reason = dialog.getByText('Open the Quillmar desktop app to capture window layouts and close windows.');
    expect(await reason.isVisible()).toBe(true);
    expect(await button(dialog, 'Capture Layout').isDisabled()).toBe(true);
    expect(await button(dialog, 'Close Workspace').isDisabled()).toBe(true);
    await button(dialog, 'Drop Layout').click();
    await dialog.getByText('No window layout captured.').waitFor();
    const stored = JSON.parse((await page.evaluate(() => localStorage.getItem('quillmar.workspaces.v1')))!);
    expect(stored.items[0]).not.toHaveProperty('windowLayout');
  });
});

describe('Detect Current Workspace with the capture option', () => {
  const terminal = { id: 'run:Terminal', name: 'Terminal', bundleId: null, path: '/usr/share/applications/xterm.desktop' };

  async function detectAndSave(table: CommandTable, untick = false): Promise<Page> {
    const { page } = await session.open({
      desktop: {
        list_workspaces: [{ result: [] }],
        detect_running_applications: [{ result: { applications: [terminal], warnings: [] } }],
        save_workspace: [{ result: null }],
        ...table,
      },
    });
    await page.getByRole('button', { name: 'Detect Current Workspace' }).first().click();
    const dialog = page.getByRole('dialog', { name: 'Detect Current Workspace' });
    await dialog.getByRole('checkbox', { name: 'Terminal' }).check();
    const option = dialog.getByRole('checkbox', { name: 'Capture window layout' });
    if (untick) await option.uncheck();
    await dialog.getByRole('button', { name: /^Save Selected/ }).click();
    await dialog.waitFor({ state: 'detached' });
    return page;
  }

  it('is on where layouts work and captures the new workspace once it is saved', async () => {
    const page = await detectAndSave({
      window_layout_support: [available],
      capture_window_layout: [{ result: { ...workspaceRecord('x', 'Current Workspace'), windowLayout: storedLayout } }],
    });
    await page.getByText('Window layout captured').waitFor();
    const [saved] = await savedArgs(page);
    const commands = (await recordedCalls(page)).map((c) => c.command);
    expect(commands.indexOf('capture_window_layout')).toBeGreaterThan(commands.indexOf('save_workspace'));
    expect(await calls(page, 'capture_window_layout')).toEqual([{ command: 'capture_window_layout', args: { workspaceId: saved.id } }]);
  });

  it('captures nothing when unticked', async () => {
    const page = await detectAndSave({ window_layout_support: [available] }, true);
    await page.getByText('Workspace saved').waitFor();
    expect(await calls(page, 'capture_window_layout')).toEqual([]);
  });

  it('keeps the saved workspace and shows the banner when the capture fails', async () => {
    const page = await detectAndSave({
      window_layout_support: [available],
      capture_window_layout: [{ error: 'The window helper stopped.' }],
    });
    await page.locator('.launch-error').getByText('Workspace saved without its window layout. The window helper stopped.').waitFor();
    expect(await page.locator('.card-name').allTextContents()).toEqual(['Current Workspace']);
  });

  it('is off and disabled with the reason where layouts do not work', async () => {
    const { page } = await session.open({
      desktop: {
        list_workspaces: [{ result: [] }],
        detect_running_applications: [{ result: { applications: [terminal], warnings: [] } }],
        window_layout_support: [unavailable],
      },
    });
    await page.getByRole('button', { name: 'Detect Current Workspace' }).first().click();
    const dialog = page.getByRole('dialog', { name: 'Detect Current Workspace' });
    await dialog.getByText(NO_WM).waitFor();
    const option = dialog.getByRole('checkbox', { name: 'Capture window layout' });
    expect([await option.isChecked(), await option.isDisabled()]).toEqual([false, true]);
    expect(await dialog.getByText('Open documents and window positions are not captured.', { exact: false }).isVisible()).toBe(true);
  });
});

describe('launch notes', () => {
  it('shows notes beside accepted requests, apart from failures', async () => {
    const { dialog } = await openDetails({
      launch_workspace: [
        {
          result: [
            { resource: 'Terminal', error: null, note: 'Arranged on desktop 1' },
            { resource: 'Editor', error: null, note: 'Its window did not appear within 10 seconds; left where it opened' },
            { resource: 'Mail', error: 'Unable to find application named “Mail”' },
          ],
        },
      ],
    });
    await button(dialog, 'Launch Workspace').click();
    const summary = dialog.locator('.activity-summary');
    await summary.waitFor();
    expect(await summary.innerText()).toBe('2 open requests accepted by macOS · 1 failed · 2 notes');
    await dialog.getByText('Activity', { exact: true }).click();
    const lines = dialog.locator('.activity-lines li');
    expect(await lines.evaluateAll((items) => items.map((item) => item.className))).toEqual(['is-accepted', 'is-accepted', 'is-failed']);
    expect(await lines.nth(1).innerText()).toMatch(
      /Editor\s+Open request accepted\s+Its window did not appear within 10 seconds; left where it opened/,
    );
  });
});
