// The built page with a test double of the desktop shell: commands are answered from a table and
// every call is recorded.

import { describe, expect, it } from 'vitest';
import type { Page } from 'playwright-core';
import { expectApart, recordedCalls, release, usePageSession } from './harness';
import type { CommandTable } from './harness';

const session = usePageSession();

const stamp = '2026-11-04T16:20:00.000Z';
const notes = {
  id: 'notes',
  name: 'Notes and Figma',
  description: 'Two apps.',
  icon: 'palette',
  accent: 'persimmon',
  createdAt: stamp,
  updatedAt: stamp,
  applications: [
    { id: 'n1', name: 'Notes', bundleId: 'com.apple.Notes', path: '/Applications/Notes.app' },
    { id: 'n2', name: 'Figma', bundleId: null },
  ],
  websites: [],
  folders: [],
  snapshot: null,
  layout: { kept: true },
};
const empty = { ...notes, id: 'empty', name: 'Empty', applications: [], layout: undefined };

/** The calls of the flow under test, without those of the resource pictures and the details dialog's question about window layouts. */
const LONG_FAILURE = 'The workspace could not be launched: its record changed on disk while it was being read.';
const ASIDE_COMMANDS = ['discover_applications', 'application_icon', 'website_icon', 'folder_icon', 'window_layout_support'];
const flowCalls = async (page: Page) => (await recordedCalls(page)).filter((c) => !ASIDE_COMMANDS.includes(c.command));

async function open(desktop: CommandTable): Promise<Page> {
  return (await session.open({ desktop })).page;
}

describe('desktop mode', () => {
  it('lists through the backend and shows it as the local library', async () => {
    const page = await open({ list_workspaces: [{ result: [notes, empty] }] });
    await page.getByRole('button', { name: 'Launch Empty' }).waitFor();
    expect(await page.locator('.card-name').allTextContents()).toEqual(['Notes and Figma', 'Empty']);
    expect(await page.getByText('Saved Locally').isVisible()).toBe(true);
    expect(await flowCalls(page)).toEqual([
      { command: 'check_app_updates', args: {} },
      { command: 'list_workspaces', args: {} },
    ]);
  });

  it('shows a failed list with its message and loads again on Try again', async () => {
    const page = await open({ list_workspaces: [{ error: 'Workspace database is not loaded' }, { result: [notes] }] });
    await page.getByRole('alert').getByText('Workspace database is not loaded').waitFor();
    await page.getByRole('button', { name: 'Try again' }).click();
    await page.getByRole('button', { name: 'Launch Notes and Figma' }).waitFor();
  });

  it('saves a new workspace with save_workspace and deletes with remove_workspace', async () => {
    const page = await open({
      list_workspaces: [{ result: [notes] }],
      save_workspace: [{ result: null }],
      remove_workspace: [{ result: null }],
    });
    await page.getByRole('button', { name: 'Launch Notes and Figma' }).waitFor();
    await page.getByRole('button', { name: 'New Workspace' }).click();
    await page.getByRole('textbox', { name: 'Name' }).fill(' Reading ');
    await page.getByRole('textbox', { name: 'Name' }).press('Enter');
    await page.getByText('Workspace saved').waitFor();
    const saveCall = (await recordedCalls(page)).find((c) => c.command === 'save_workspace')!;
    expect(saveCall.args).toEqual({
      workspace: expect.objectContaining({
        name: 'Reading',
        description: '',
        icon: 'app',
        accent: 'persimmon',
        applications: [],
        snapshot: null,
      }),
    });

    await page.getByRole('button', { name: 'Details for Notes and Figma' }).click();
    await page.getByRole('button', { name: 'More workspace actions' }).click();
    await page.getByRole('menuitem', { name: 'Delete…' }).click();
    await page.getByRole('button', { name: 'Delete workspace' }).click();
    await page.getByText('Workspace deleted').waitFor();
    expect(await page.locator('.card-name').allTextContents()).toEqual(['Reading']);
    expect((await flowCalls(page)).slice(-1)).toEqual([{ command: 'remove_workspace', args: { workspaceId: 'notes' } }]);
  });

  it('keeps unknown members when editing and shows a save failure in the editor', async () => {
    const page = await open({
      list_workspaces: [{ result: [notes] }],
      save_workspace: [{ error: 'Workspace is too large to save.' }, { result: null }],
    });
    await page.getByRole('button', { name: 'Details for Notes and Figma' }).click();
    await page.getByRole('button', { name: 'Edit' }).click();
    const editor = page.getByRole('dialog', { name: 'Edit Workspace' });
    await editor.getByRole('textbox', { name: 'Description' }).fill('Sketches.');
    await editor.getByRole('button', { name: 'Save Workspace' }).click();
    await editor.getByRole('alert').getByText('Workspace is too large to save.').waitFor();
    await editor.getByRole('button', { name: 'Save Workspace' }).click();
    await editor.waitFor({ state: 'detached' });
    const saves = (await recordedCalls(page)).filter((c) => c.command === 'save_workspace');
    expect(saves[1].args).toEqual({
      workspace: expect.objectContaining({ id: 'notes', description: 'Sketches.', layout: { kept: true } }),
    });
    expect(await page.getByText('Sketches.').isVisible()).toBe(true);
  });

  it('launches from a card and reports mixed results in the activity report', async () => {
    const page = await open({
      list_workspaces: [{ result: [notes] }],
      launch_workspace: [
        {
          hold: 'launch',
          result: [
            { resource: 'Notes', error: null },
            { resource: 'Figma', error: 'Unable to find application named “Figma”' },
          ],
        },
      ],
    });
    await page.getByRole('button', { name: 'Launch Notes and Figma' }).click();
    const details = page.getByRole('dialog', { name: 'Notes and Figma' });
    await details.getByText('Sending open requests…').waitFor();
    // Closing is refused while the launch runs.
    await page.keyboard.press('Escape');
    expect(await details.isVisible()).toBe(true);
    await release(page, 'launch');
    const summary = details.locator('.activity-summary');
    await summary.waitFor();
    expect(await summary.innerText()).toBe('1 open request accepted by macOS · 1 failed');
    await details.getByText('Activity', { exact: true }).click();
    expect(await details.locator('.activity-lines').innerText()).toMatch(
      /Notes\s+Open request accepted\s+Figma\s+Unable to find application named “Figma”/,
    );
    expect(await details.getByText('Window arrangement is not restored.').isVisible()).toBe(true);
    expect((await flowCalls(page)).slice(-1)).toEqual([{ command: 'launch_workspace', args: { workspaceId: 'notes' } }]);
  });

  it('shows a launch failure in the banner and the dialog, the banner below the dialog, never over it', async () => {
    // A failure long enough for the banner to reach its full width, in a window low enough for the details dialog to fill its height.
    const { page } = await session.open({
      desktop: { list_workspaces: [{ result: [notes] }], launch_workspace: [{ error: LONG_FAILURE }] },
      viewport: { width: 1180, height: 520 },
    });
    await page.getByRole('button', { name: 'Details for Notes and Figma' }).click();
    await page.getByRole('button', { name: 'Launch Workspace' }).click();
    const banner = page.locator('.launch-error');
    await banner.waitFor();
    expect(await banner.getAttribute('role')).toBe('alert');
    expect(await banner.innerText()).toContain(LONG_FAILURE);
    expect(await page.getByRole('dialog').locator('.error-line').innerText()).toBe(LONG_FAILURE);
    await expectApart(page.getByRole('dialog'), banner);
    await page.keyboard.press('Escape');
    await page.getByRole('button', { name: 'Dismiss launch error' }).click();
    await banner.waitFor({ state: 'detached' });
  });

  it('dismissing the banner returns the focus to where it came from, else to the search field', async () => {
    const page = await open({ list_workspaces: [{ result: [notes] }], launch_workspace: [{ error: 'Workspace not found' }] });
    const focused = () =>
      page.evaluate(() =>
        document.activeElement === document.body ? 'the page body' : document.activeElement?.getAttribute('aria-label'),
      );
    const launch = page.getByRole('button', { name: 'Launch Notes and Figma' });
    const dismiss = page.getByRole('button', { name: 'Dismiss launch error' });
    // A launch from a card shows its details dialog.
    const failedLaunch = async () => {
      await launch.click();
      await dismiss.waitFor();
      await page.keyboard.press('Escape');
      await page.getByRole('dialog').waitFor({ state: 'detached' });
    };
    await failedLaunch();
    expect(await focused()).toBe('Launch Notes and Figma');
    await dismiss.focus();
    await page.keyboard.press('Enter');
    await dismiss.waitFor({ state: 'detached' });
    expect(await focused()).toBe('Launch Notes and Figma');

    await failedLaunch();
    await page.evaluate(() => (document.activeElement as HTMLElement | null)?.blur());
    await dismiss.click();
    await dismiss.waitFor({ state: 'detached' });
    expect(await focused()).toBe('Search workspaces');
  });

  it('refuses to launch an empty workspace without calling the backend', async () => {
    const page = await open({ list_workspaces: [{ result: [empty] }] });
    await page.getByRole('button', { name: 'Launch Empty' }).click();
    await page.locator('.launch-error').getByText('Add at least one resource before launching.').waitFor();
    expect(await page.getByRole('dialog', { name: 'Empty' }).getByRole('button', { name: 'Launch Workspace' }).isDisabled()).toBe(true);
    expect((await flowCalls(page)).map((c) => c.command)).toEqual(['check_app_updates', 'list_workspaces']);
  });
});
