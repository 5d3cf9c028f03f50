// Detect Current Workspace in the built page with the desktop shell double (and once in browser
// mode): running applications, per-browser tab reads, folders, and the save through the library.

import { describe, expect, it } from 'vitest';
import type { Locator, Page } from 'playwright-core';
import { workspaceRecord as workspace } from './fixtures';
import { recordedCalls, release, usePageSession } from './harness';
import type { CommandTable } from './harness';

const session = usePageSession();
const SAFARI = 'com.apple.Safari';
const CHROME = 'com.google.Chrome';

const app = (name: string, bundleId: string | null, path: string) => ({ id: `run:${name}`, name, bundleId, path });
const tab = (browserId: string, n: number, url: string, title: string) => ({
  id: `${browserId}:${n}`,
  url,
  title,
  browserId,
  windowIndex: 1,
});
const tabs = (...list: ReturnType<typeof tab>[]) => ({ result: { tabs: list, running: true, skipped: 0 } });

const safari = app('Safari', SAFARI, '/Applications/Safari.app');
const chrome = app('Google Chrome', CHROME, '/usr/share/applications/google-chrome.desktop');
const terminal = app('Terminal', 'org.gnome.Terminal', '/usr/share/applications/org.gnome.Terminal.desktop');

async function openDetection(table: CommandTable): Promise<{ page: Page; dialog: Locator }> {
  const { page } = await session.open({
    desktop: { list_workspaces: [{ result: [workspace('old', 'Old')] }], save_workspace: [{ result: null }], ...table },
  });
  await page.getByRole('button', { name: 'Detect Current Workspace' }).click();
  return { page, dialog: page.getByRole('dialog', { name: 'Detect Current Workspace' }) };
}

async function savedWorkspace(page: Page) {
  const save = (await recordedCalls(page)).find((c) => c.command === 'save_workspace');
  return (save!.args as { workspace: Record<string, unknown> }).workspace;
}

const block = (dialog: Locator, name: string) => dialog.getByRole('group', { name });

describe('Detect Current Workspace', () => {
  it('offers a page open in two browsers under the one read first, re-reads one browser alone, and saves the ticked items', async () => {
    const { page, dialog } = await openDetection({
      detect_running_applications: [
        { hold: 'detect', result: { applications: [safari, terminal, chrome], warnings: ['Could not read process 77.'] } },
      ],
      import_browser_tabs: [
        tabs(tab(SAFARI, 1, 'https://docs.example/', 'Docs in Safari'), tab(SAFARI, 2, 'https://mail.example/', 'Mail')),
        tabs(tab(CHROME, 1, 'https://docs.example', 'Docs in Chrome'), tab(CHROME, 2, 'https://code.example/', 'Code')),
        tabs(tab(SAFARI, 1, 'https://docs.example/', 'Docs in Safari'), tab(SAFARI, 2, 'https://mail.example/', 'Mail')),
      ],
    });
    await dialog.getByText('Detecting running applications…').waitFor();
    const save = dialog.getByRole('button', { name: /^Save Selected/ });
    expect(await dialog.getByRole('textbox', { name: 'Workspace name' }).inputValue()).toBe('Current Workspace');
    expect(await save.isDisabled()).toBe(true);
    await release(page, 'detect');

    await dialog.getByText('User-facing apps are listed. Background processes and Quillmar are excluded.').waitFor();
    await dialog.getByText('Some app information was inaccessible').click();
    await dialog.getByText('Could not read process 77.').waitFor();
    // Blocks for the running supported browsers only, in the supported order.
    expect(await dialog.locator('.browser-block h4').allTextContents()).toEqual(['Safari', 'Google Chrome']);

    await dialog.getByRole('checkbox', { name: 'Terminal' }).check();
    await block(dialog, 'Safari').getByRole('button', { name: 'Read tabs' }).click();
    await block(dialog, 'Safari').getByRole('checkbox', { name: 'Mail' }).check();
    await block(dialog, 'Google Chrome').getByRole('button', { name: 'Read tabs' }).click();
    await block(dialog, 'Google Chrome').getByRole('checkbox', { name: 'Code' }).check();
    expect(await block(dialog, 'Google Chrome').getByRole('checkbox').count()).toBe(1);
    expect(await block(dialog, 'Safari').getByRole('checkbox', { name: 'Docs in Safari' }).isVisible()).toBe(true);
    expect(await save.innerText()).toBe('Save Selected (3)');

    // Safari read again: only its ticks go, and it now comes after Chrome.
    await block(dialog, 'Safari').getByRole('button', { name: 'Refresh tabs' }).click();
    await block(dialog, 'Google Chrome').getByRole('checkbox', { name: 'Docs in Chrome' }).waitFor();
    expect(await block(dialog, 'Safari').getByRole('checkbox', { name: 'Mail' }).isChecked()).toBe(false);
    expect(await block(dialog, 'Google Chrome').getByRole('checkbox', { name: 'Code' }).isChecked()).toBe(true);
    expect(await dialog.getByRole('heading', { name: /Browser tabs/ }).innerText()).toMatch(/1\/30 selected/);
    await block(dialog, 'Safari').getByRole('checkbox', { name: 'Mail' }).check();

    await dialog.getByRole('textbox', { name: 'Workspace name' }).fill('  Morning  ');
    await dialog.getByRole('textbox', { name: 'Workspace name' }).press('Enter');
    await dialog.waitFor({ state: 'detached' });
    await page.getByText('Workspace saved').waitFor();
    await page.getByRole('button', { name: 'Launch Morning' }).waitFor();
    expect(await savedWorkspace(page)).toEqual({
      id: expect.any(String),
      name: 'Morning',
      description: 'Saved from your current flow.',
      icon: 'app',
      accent: 'persimmon',
      snapshot: null,
      createdAt: expect.any(String),
      updatedAt: expect.any(String),
      applications: [{ id: expect.any(String), name: 'Terminal', bundleId: 'org.gnome.Terminal', path: terminal.path }],
      websites: [
        { id: expect.any(String), url: 'https://code.example/', label: 'Code', browserId: CHROME },
        { id: expect.any(String), url: 'https://mail.example/', label: 'Mail', browserId: SAFARI },
      ],
      folders: [],
    });
  });

  it('saves a workspace with only a folder when nothing is running', async () => {
    const { page, dialog } = await openDetection({
      detect_running_applications: [{ result: { applications: [], warnings: [] } }],
      select_folders: [
        { result: { folders: [{ path: '/home/zoe/Projects', bookmark: 'Ym0=', securityScoped: false }], warnings: [], canceled: false } },
      ],
      inspect_folders: [{ result: [] }],
    });
    await dialog.getByText('No accessible user-facing applications were found. Refresh to scan again.').waitFor();
    await dialog
      .getByText(/^No supported running browsers found\. Safari, Firefox, Chrome, Edge, Brave, Chromium, Vivaldi and Opera are supported\./)
      .waitFor();
    expect(await dialog.getByRole('button', { name: 'Save Selected (0)' }).isDisabled()).toBe(true);
    await dialog.getByRole('button', { name: 'Add Folder' }).click();
    await dialog.getByRole('button', { name: 'Save Selected (1)' }).click();
    await dialog.waitFor({ state: 'detached' });
    const saved = await savedWorkspace(page);
    expect(saved).toMatchObject({
      applications: [],
      websites: [],
      folders: [{ path: '/home/zoe/Projects', bookmark: 'Ym0=', securityScoped: false }],
    });
  });

  it('limits ticks to 30 per kind, shows a failed read in its block, keeps ticks through a failed save and the list through a failed refresh', async () => {
    const many = Array.from({ length: 31 }, (_, i) => app(`App ${String(i).padStart(2, '0')}`, null, `/opt/apps/app${i}.desktop`));
    const { page, dialog } = await openDetection({
      detect_running_applications: [
        { result: { applications: [...many, chrome], warnings: [] } },
        { error: 'Running applications could not be listed.' },
      ],
      import_browser_tabs: [{ error: 'Chrome did not answer.' }, tabs(tab(CHROME, 1, 'https://code.example/', 'Code'))],
      save_workspace: [{ error: 'Workspace database is not loaded' }],
    });
    const rows = dialog.getByRole('list', { name: 'Running applications' });
    await rows.waitFor();
    for (let i = 0; i < 30; i++) await rows.getByRole('checkbox').nth(i).check();
    expect(await rows.getByRole('checkbox', { name: 'App 30' }).isDisabled()).toBe(true);

    const chromeBlock = block(dialog, 'Google Chrome');
    await chromeBlock.getByRole('button', { name: 'Read tabs' }).click();
    await chromeBlock.getByRole('alert').getByText('Chrome did not answer. Other detected items can still be saved.').waitFor();
    await chromeBlock.getByRole('button', { name: 'Read tabs' }).click();
    await chromeBlock.getByRole('checkbox', { name: 'Code' }).check();
    expect(await chromeBlock.getByRole('alert').count()).toBe(0);

    await dialog.getByRole('textbox', { name: 'Workspace name' }).fill('   ');
    await dialog.getByRole('button', { name: 'Save Selected (31)' }).click();
    await dialog.getByRole('alert').getByText('Enter a workspace name of 1–80 characters.').waitFor();
    await dialog.getByRole('textbox', { name: 'Workspace name' }).fill('Busy');
    await dialog.getByRole('button', { name: 'Save Selected (31)' }).click();
    await dialog.getByRole('alert').getByText('Workspace database is not loaded').waitFor();
    expect(await chromeBlock.getByRole('checkbox', { name: 'Code' }).isChecked()).toBe(true);

    // A failed refresh leaves the list as it was and shows why.
    await dialog.getByRole('button', { name: 'Refresh running applications' }).click();
    await dialog.getByRole('alert').getByText('Running applications could not be listed.').waitFor();
    expect(await dialog.getByRole('button', { name: 'Save Selected (31)' }).isEnabled()).toBe(true);
    expect(await page.getByRole('button', { name: 'Launch Busy' }).count()).toBe(0);
  });

  it('clears every tick and tab read on a successful refresh', async () => {
    const { dialog } = await openDetection({
      detect_running_applications: [{ result: { applications: [terminal, chrome], warnings: [] } }],
      import_browser_tabs: [tabs(tab(CHROME, 1, 'https://code.example/', 'Code'))],
    });
    await dialog.getByRole('checkbox', { name: 'Terminal' }).check();
    await block(dialog, 'Google Chrome').getByRole('button', { name: 'Read tabs' }).click();
    await dialog.getByRole('checkbox', { name: 'Code' }).check();
    await dialog.getByRole('button', { name: 'Save Selected (2)' }).waitFor();
    await dialog.getByRole('button', { name: 'Refresh running applications' }).click();
    await dialog.getByRole('button', { name: 'Save Selected (0)' }).waitFor();
    expect(await dialog.getByRole('checkbox', { name: 'Terminal' }).isChecked()).toBe(false);
    expect(await block(dialog, 'Google Chrome').getByRole('button', { name: 'Read tabs' }).isVisible()).toBe(true);
    expect(await dialog.getByRole('checkbox', { name: 'Code' }).count()).toBe(0);
  });

  it('reads Firefox through its access button and keeps its earlier tabs when access is not given', async () => {
    const firefox = app('Firefox', 'org.mozilla.firefox', '/usr/share/applications/firefox.desktop');
    const { page, dialog } = await openDetection({
      detect_running_applications: [{ result: { applications: [firefox], warnings: [] } }],
      import_browser_tabs: [
        { result: { tabs: [tab(firefox.bundleId!, 1, 'https://notes.example/', 'Notes')], running: true, skipped: 2 } },
      ],
      authorize_firefox_tabs: [{ hold: 'access', result: null }],
    });
    const firefoxBlock = block(dialog, 'Firefox');
    await firefoxBlock.getByRole('button', { name: 'Read tabs' }).click();
    await firefoxBlock.getByRole('checkbox', { name: 'Notes' }).check();
    expect(await firefoxBlock.getByText('2 tabs could not be imported.').isVisible()).toBe(true);
    await firefoxBlock.getByRole('button', { name: 'Allow Firefox Access…' }).click();
    // While the read runs its earlier tabs are out of the lists, and their ticks are gone.
    await firefoxBlock.getByRole('button', { name: 'Reading…' }).waitFor();
    expect(await firefoxBlock.getByRole('checkbox').count()).toBe(0);
    await release(page, 'access');
    await firefoxBlock.getByRole('button', { name: 'Refresh tabs' }).waitFor();
    expect(await firefoxBlock.getByRole('checkbox', { name: 'Notes' }).isChecked()).toBe(false);
  });

  it('refuses to close while folders are being chosen', async () => {
    const { page, dialog } = await openDetection({
      detect_running_applications: [{ result: { applications: [terminal], warnings: [] } }],
      select_folders: [{ hold: 'panel', result: { folders: [], warnings: [], canceled: true } }],
    });
    await dialog.getByRole('button', { name: 'Add Folder' }).click();
    await dialog.getByRole('button', { name: 'Choosing…' }).waitFor();
    for (const name of ['Cancel', 'Close workspace detection', 'Save Selected (0)']) {
      expect(await dialog.getByRole('button', { name }).isDisabled(), name).toBe(true);
    }
    await page.keyboard.press('Escape');
    expect(await dialog.isVisible()).toBe(true);
    await release(page, 'panel');
    await dialog.getByRole('button', { name: 'Add Folder' }).waitFor();
    await page.keyboard.press('Escape');
    await dialog.waitFor({ state: 'detached' });
  });
});

describe('Detect Current Workspace in browser mode', () => {
  it('says that detection needs the desktop app', async () => {
    const { page } = await session.open();
    await page.getByRole('button', { name: 'Detect Current Workspace' }).click();
    const dialog = page.getByRole('dialog', { name: 'Detect Current Workspace' });
    await dialog.getByRole('alert').getByText('Open Quillmar for Mac to detect running applications.').waitFor();
    expect(await dialog.getByText('No accessible user-facing applications were found. Refresh to scan again.').count()).toBe(0);
  });
});
