// The Add Applications picker and the Import Open Tabs dialog above the workspace editor, in the
// built page with the desktop shell double (and once in browser mode).

import { describe, expect, it } from 'vitest';
import type { Locator, Page } from 'playwright-core';
import { workspaceRecord as workspace } from './fixtures';
import { recordedCalls, release, usePageSession } from './harness';
import type { CommandTable } from './harness';

const session = usePageSession();
const SAFARI = 'com.apple.Safari';
const FIREFOX = 'org.mozilla.firefox';

const installed = (name: string, path: string, bundleId: string | null = null) => ({ id: `cat:${name}`, name, bundleId, path });
const tab = (browserId: string, n: number, url: string, title: string, windowIndex = 1) => ({
  id: `${browserId}:${n}`,
  url,
  title,
  browserId,
  windowIndex,
});

/** Opens the editor on the only workspace of the library. */
async function editWorkspace(record: object, table: CommandTable = {}): Promise<{ page: Page; editor: Locator }> {
  const name = (record as { name: string }).name;
  const { page } = await session.open({
    desktop: { list_workspaces: [{ result: [record] }], inspect_folders: [{ result: [] }], save_workspace: [{ result: null }], ...table },
  });
  await page.getByRole('button', { name: `Details for ${name}` }).click();
  await page.getByRole('button', { name: 'Edit' }).click();
  return { page, editor: page.getByRole('dialog', { name: 'Edit Workspace' }) };
}

async function savedWorkspace(page: Page, editor: Locator) {
  await editor.getByRole('button', { name: 'Save Workspace' }).click();
  await editor.waitFor({ state: 'detached' });
  const save = (await recordedCalls(page)).find((c) => c.command === 'save_workspace');
  return (save!.args as { workspace: { applications: Record<string, unknown>[]; websites: Record<string, unknown>[] } }).workspace;
}

async function openTabImporter(editor: Locator): Promise<Locator> {
  await editor.getByRole('button', { name: 'Add Websites' }).click();
  await editor.getByRole('menuitem', { name: 'Import Open Tabs' }).click();
  return editor.page().getByRole('dialog', { name: 'Import Open Tabs' });
}

async function isFocused(locator: Locator): Promise<boolean> {
  return locator.evaluate((el) => el === document.activeElement);
}

describe('Add Applications', () => {
  const filler = Array.from({ length: 26 }, (_, i) => ({
    id: `f${i}`,
    name: `Tool ${i}`,
    bundleId: null,
    path: `/opt/tools/tool${i}.desktop`,
  }));
  const crowded = workspace('crowded', 'Crowded', {
    applications: [
      { id: 'w-notes', name: 'notes', bundleId: null },
      { id: 'w-preview', name: 'Old Preview', bundleId: null, path: '/Applications/Preview.app' },
      ...filler,
    ],
  });
  const catalogue = {
    applications: [
      installed('Notes', '/Applications/Notes.app', 'com.apple.Notes'),
      installed('Preview', '/Applications/Preview.app', 'com.apple.Preview'),
      installed('Alpha', '/Applications/Alpha.app', 'org.example.Alpha'),
      installed('Beta', '/usr/share/applications/beta.desktop'),
      installed('Gamma', '/Applications/Gamma.app', 'org.example.Gamma'),
    ],
    warnings: ['/Applications/Locked could not be read.'],
  };

  it('offers room for two more to a workspace of 28, marks the ones present as Added, and appends the picked', async () => {
    const { page, editor } = await editWorkspace(crowded, { discover_applications: [{ result: catalogue }] });
    await editor.getByRole('button', { name: 'Add Applications' }).click();
    const picker = page.getByRole('dialog', { name: 'Add Applications' });
    await picker.getByText('Choose applications installed on this Mac. Up to 2 more can be added.').waitFor();
    expect(await isFocused(picker.getByRole('searchbox', { name: 'Search installed applications' }))).toBe(true);
    const rows = picker.getByRole('list', { name: 'Installed applications' });
    await rows.getByRole('checkbox', { name: 'Gamma' }).waitFor();

    // Same path under another name, and a name-only entry "notes", both stand for a catalogue entry.
    for (const name of ['Notes', 'Preview']) {
      const box = rows.getByRole('checkbox', { name });
      expect([await box.isChecked(), await box.isDisabled()]).toEqual([true, true]);
      expect(
        await rows
          .getByRole('listitem')
          .filter({ has: page.getByRole('checkbox', { name }) })
          .getByText('Added')
          .isVisible(),
      ).toBe(true);
    }
    const add = picker.getByRole('button', { name: /^Add Selected/ });
    expect(await add.isDisabled()).toBe(true);
    await rows.getByRole('checkbox', { name: 'Beta' }).check();
    await rows.getByRole('checkbox', { name: 'Alpha' }).check();
    expect(await rows.getByRole('checkbox', { name: 'Gamma' }).isDisabled()).toBe(true);
    expect(await picker.getByText('2 selected').isVisible()).toBe(true);

    await picker.getByRole('searchbox').fill('GAM');
    expect(await rows.getByRole('checkbox').count()).toBe(1);
    await picker.getByRole('searchbox').fill('zzz');
    await picker.getByText('No matching applications.').waitFor();
    await picker.getByText('Some locations could not be fully scanned').click();
    expect(await picker.getByText('/Applications/Locked could not be read.').isVisible()).toBe(true);

    await picker.getByRole('button', { name: 'Add Selected (2)' }).click();
    await picker.waitFor({ state: 'detached' });
    expect(await editor.getByRole('button', { name: 'Add Applications' }).isDisabled()).toBe(true);
    const saved = await savedWorkspace(page, editor);
    expect(saved.applications).toHaveLength(30);
    // Catalogue order, not the order of ticking.
    expect(saved.applications.slice(28)).toEqual([
      { id: expect.any(String), name: 'Alpha', bundleId: 'org.example.Alpha', path: '/Applications/Alpha.app' },
      { id: expect.any(String), name: 'Beta', bundleId: null, path: '/usr/share/applications/beta.desktop' },
    ]);
  });

  it('shows a failed discovery, keeps the catalogue shared, refreshes on request, and closes alone on Escape', async () => {
    const { page, editor } = await editWorkspace(workspace('plain', 'Plain'), {
      discover_applications: [
        { error: 'Application folders could not be scanned.' },
        { result: { applications: [], warnings: [] } },
        { result: catalogue },
      ],
    });
    const openPicker = async () => {
      await editor.getByRole('button', { name: 'Add Applications' }).click();
      return page.getByRole('dialog', { name: 'Add Applications' });
    };
    let picker = await openPicker();
    await picker.getByRole('alert').getByText('Application folders could not be scanned.').waitFor();
    expect(await picker.getByText('No applications were found in the scanned locations.').count()).toBe(0);
    await page.keyboard.press('Escape');
    await picker.waitFor({ state: 'detached' });
    expect(await editor.isVisible()).toBe(true);
    expect(await isFocused(editor.getByRole('button', { name: 'Add Applications' }))).toBe(true);

    // The failed request was forgotten: opening again asks anew.
    picker = await openPicker();
    await picker.getByText('No applications were found in the scanned locations.').waitFor();
    await picker.getByRole('button', { name: 'Refresh applications' }).click();
    await picker.getByRole('checkbox', { name: 'Gamma' }).waitFor();
    await picker.getByRole('button', { name: 'Cancel' }).click();
    // Loaded once more: the catalogue is shared, so opening again asks nothing.
    picker = await openPicker();
    await picker.getByRole('checkbox', { name: 'Gamma' }).waitFor();
    const discoveries = (await recordedCalls(page)).filter((c) => c.command === 'discover_applications');
    expect(discoveries).toHaveLength(3);
  });
});

describe('Import Open Tabs', () => {
  const docs = workspace('docs', 'Docs', { websites: [{ id: 'w1', url: 'https://docs.example', label: 'Docs' }] });
  const safariTabs = {
    tabs: [
      tab(SAFARI, 1, 'https://docs.example/', 'Docs home'),
      tab(SAFARI, 2, 'https://mail.example/inbox', 'Inbox'),
      tab(SAFARI, 3, 'https://mail.example/inbox', 'Inbox again', 2),
      tab(SAFARI, 4, 'https://code.example/pulls', 'Pull requests', 2),
    ],
    running: true,
    skipped: 2,
  };
  const catalogue = {
    applications: [
      installed('Safari', '/Applications/Safari.app', SAFARI),
      installed('Firefox', '/usr/share/applications/firefox.desktop', FIREFOX),
    ],
    warnings: [],
  };

  it('offers new addresses once, counts skipped tabs, and adds the ticked tabs as imported websites', async () => {
    const { page, editor } = await editWorkspace(docs, {
      discover_applications: [{ result: catalogue }],
      import_browser_tabs: [{ result: safariTabs }, { result: { tabs: [], running: false, skipped: 0 } }],
    });
    const dialog = await openTabImporter(editor);
    await dialog.getByText('Choose Read Open Tabs to see available websites.').waitFor();
    const browser = dialog.getByRole('button', { name: 'Browser: Safari' });
    await browser.getByText('Not read').waitFor();

    await dialog.getByRole('button', { name: 'Read Open Tabs' }).click();
    const rows = dialog.getByRole('list', { name: 'Open tabs' });
    await rows.waitFor();
    expect(
      await rows
        .getByRole('checkbox')
        .evaluateAll((boxes) =>
          boxes.map((b) => b.getAttribute('aria-labelledby') && document.getElementById(b.getAttribute('aria-labelledby')!)!.textContent),
        ),
    ).toEqual(['Inbox', 'Pull requests']);
    expect(await rows.getByText('Window 2').isVisible()).toBe(true);
    expect(await rows.getByText('code.example').getAttribute('title')).toBe('https://code.example/pulls');
    expect(await dialog.getByText('2 unsupported tabs skipped.').isVisible()).toBe(true);
    expect(await browser.getByText('4 tabs').isVisible()).toBe(true);
    expect(await dialog.getByRole('button', { name: 'Refresh Tabs' }).isEnabled()).toBe(true);

    await dialog.getByRole('searchbox', { name: 'Search open tabs' }).fill('nothing like it');
    await dialog.getByText('No matching tabs.').waitFor();
    await dialog.getByRole('searchbox', { name: 'Search open tabs' }).fill('code.');
    await rows.getByRole('checkbox', { name: 'Pull requests' }).check();
    await dialog.getByRole('button', { name: 'Add Selected (1)' }).click();
    await dialog.waitFor({ state: 'detached' });
    expect(await isFocused(editor.getByRole('button', { name: 'Add Websites' }))).toBe(true);
    expect(await editor.getByRole('textbox', { name: 'Website 2' }).inputValue()).toBe('https://code.example/pulls');

    // Imported now, so the same address is no longer offered; a second read finds Safari closed.
    const again = await openTabImporter(editor);
    await again.getByRole('button', { name: 'Read Open Tabs' }).click();
    await again.getByText('This browser is not running. Open it, then refresh tabs.').waitFor();
    expect(await again.getByRole('button', { name: 'Browser: Safari' }).getByText('Not running').isVisible()).toBe(true);
    await again.getByRole('button', { name: 'Cancel' }).click();

    const saved = await savedWorkspace(page, editor);
    expect(saved.websites).toEqual([
      { id: 'w1', url: 'https://docs.example', label: 'Docs' },
      { id: expect.any(String), url: 'https://code.example/pulls', label: 'Pull requests', browserId: SAFARI },
    ]);
    const reads = (await recordedCalls(page)).filter((c) => c.command === 'import_browser_tabs');
    expect(reads.map((c) => c.args)).toEqual([{ browserId: SAFARI }, { browserId: SAFARI }]);
  });

  it('refuses a tick beyond the room left and says when nothing new is open', async () => {
    const websites = Array.from({ length: 29 }, (_, i) => ({ id: `s${i}`, url: `https://site${i}.example/`, label: '' }));
    const { editor } = await editWorkspace(workspace('nearly', 'Nearly full', { websites }), {
      discover_applications: [{ result: catalogue }],
      import_browser_tabs: [
        { result: safariTabs },
        { result: { tabs: [tab(SAFARI, 1, 'https://site3.example', 'Site 3')], running: true, skipped: 0 } },
      ],
    });
    const dialog = await openTabImporter(editor);
    await dialog.getByRole('button', { name: 'Read Open Tabs' }).click();
    await dialog.getByRole('checkbox', { name: 'Inbox' }).check();
    expect(await dialog.getByRole('checkbox', { name: 'Pull requests' }).isDisabled()).toBe(true);
    await dialog.getByRole('button', { name: 'Refresh Tabs' }).click();
    await dialog.getByText('No new importable tabs. They may already be in this workspace or use an unsupported URL.').waitFor();
    // A new read clears the ticks.
    expect(await dialog.getByText('0 selected').isVisible()).toBe(true);
  });

  it('reads Firefox through its access button and shows a failed read as an alert', async () => {
    const firefoxTabs = { tabs: [tab(FIREFOX, 1, 'https://notes.example/', 'Notes')], running: true, skipped: 0 };
    const { page, editor } = await editWorkspace(docs, {
      discover_applications: [{ result: catalogue }],
      import_browser_tabs: [{ error: 'Firefox has no saved session yet.' }],
      authorize_firefox_tabs: [{ result: null }, { result: firefoxTabs }],
    });
    const dialog = await openTabImporter(editor);
    expect(await dialog.getByRole('button', { name: 'Allow Firefox Access…' }).count()).toBe(0);
    await dialog.getByRole('button', { name: 'Browser: Safari' }).click();
    await dialog.getByRole('option', { name: /Firefox/ }).click();
    await dialog
      .getByText('Uses Firefox’s latest saved session. New tabs may take a moment to appear; private tabs are excluded.')
      .waitFor();
    await dialog.getByRole('button', { name: 'Read Open Tabs' }).click();
    await dialog.getByRole('alert').getByText('Firefox has no saved session yet.').waitFor();

    // Access not given: nothing is stored and the error stays cleared.
    await dialog.getByRole('button', { name: 'Allow Firefox Access…' }).click();
    await dialog.getByText('Choose Read Open Tabs to see available websites.').waitFor();
    await dialog.getByRole('button', { name: 'Allow Firefox Access…' }).click();
    await dialog.getByRole('checkbox', { name: 'Notes' }).waitFor();
    expect(await dialog.getByRole('button', { name: 'Browser: Firefox' }).getByText('1 tab', { exact: true }).isVisible()).toBe(true);
    const commands = (await recordedCalls(page)).map((c) => c.command).filter((c) => c.endsWith('_tabs'));
    expect(commands).toEqual(['import_browser_tabs', 'authorize_firefox_tabs', 'authorize_firefox_tabs']);
  });

  it('shows Safari’s late result after switching to Chrome and back, without the error of the abandoned read', async () => {
    const { page, editor } = await editWorkspace(docs, {
      discover_applications: [{ hold: 'catalogue', result: catalogue }],
      import_browser_tabs: [{ hold: 'safari', result: safariTabs }],
    });
    const dialog = await openTabImporter(editor);
    const button = dialog.getByRole('button', { name: /^Browser: / });
    await button.getByText('Checking…').waitFor();
    await release(page, 'catalogue');
    await button.getByText('Not read').waitFor();
    await dialog.getByRole('button', { name: 'Read Open Tabs' }).click();
    await dialog.getByText('Reading Safari tabs…').waitFor();

    // Keyboard: Arrow Down opens the list on the chosen option, Enter chooses.
    await button.focus();
    await page.keyboard.press('ArrowDown');
    const list = dialog.getByRole('listbox', { name: 'Browser' });
    expect(await isFocused(list.getByRole('option', { name: /Safari/ }))).toBe(true);
    expect(
      await list
        .getByRole('option', { name: /Safari/ })
        .getByText('Reading…')
        .isVisible(),
    ).toBe(true);
    expect(
      await list
        .getByRole('option', { name: /Microsoft Edge/ })
        .getByText('Not found')
        .isVisible(),
    ).toBe(true);
    await page.keyboard.press('ArrowDown');
    await page.keyboard.press('ArrowDown');
    await page.keyboard.press('Enter');
    await list.waitFor({ state: 'detached' });
    expect(await isFocused(dialog.getByRole('button', { name: 'Browser: Google Chrome' }))).toBe(true);
    expect(await dialog.getByRole('button', { name: 'Read Open Tabs' }).isEnabled()).toBe(true);

    await page.keyboard.press('Home');
    expect(await isFocused(list.getByRole('option', { name: /Google Chrome/ }))).toBe(true);
    await page.keyboard.press('Home');
    expect(await isFocused(list.getByRole('option', { name: /Safari/ }))).toBe(true);
    await page.keyboard.press('Enter');
    await release(page, 'safari');
    await dialog.getByRole('checkbox', { name: 'Inbox' }).waitFor();
    expect(await dialog.getByRole('alert').count()).toBe(0);
  });

  it('moves through the browser list with wrapping keys; Escape and a press outside close only the list', async () => {
    const { page, editor } = await editWorkspace(docs, { discover_applications: [{ result: catalogue }] });
    const dialog = await openTabImporter(editor);
    const button = dialog.getByRole('button', { name: 'Browser: Safari' });
    const list = dialog.getByRole('listbox', { name: 'Browser' });
    const focusedOption = () =>
      list.evaluate((el) =>
        document.activeElement && el.contains(document.activeElement)
          ? document.activeElement.querySelector('.browser-name')!.textContent
          : null,
      );

    const moves: [string, string][] = [
      ['End', 'Opera'],
      ['ArrowDown', 'Safari'],
      ['ArrowUp', 'Opera'],
      ['ArrowUp', 'Vivaldi'],
      ['Home', 'Safari'],
    ];
    await button.focus();
    await page.keyboard.press('End');
    expect(await focusedOption()).toBe('Safari');
    for (const [key, name] of moves) {
      await page.keyboard.press(key);
      expect(await focusedOption(), key).toBe(name);
    }
    expect(await list.getByRole('option', { selected: true }).innerText()).toMatch(/Safari[\s\S]*✓/);

    await page.keyboard.press('Escape');
    await list.waitFor({ state: 'detached' });
    expect(await dialog.isVisible()).toBe(true);
    expect(await isFocused(button)).toBe(true);

    await page.keyboard.press('ArrowUp');
    await list.waitFor();
    await dialog.getByText('Choose a browser and select the tabs to add to your workspace.').click();
    await list.waitFor({ state: 'detached' });
    await button.click();
    await list.waitFor();
    await page.keyboard.press('Tab');
    await list.waitFor({ state: 'detached' });

    await page.keyboard.press('Escape');
    await dialog.waitFor({ state: 'detached' });
    expect(await editor.isVisible()).toBe(true);
  });
});

describe('pickers in browser mode', () => {
  it('answer with the desktop-only texts', async () => {
    const { page } = await session.open();
    await page.getByRole('button', { name: 'Details for Design' }).click();
    await page.getByRole('button', { name: 'Edit' }).click();
    const editor = page.getByRole('dialog', { name: 'Edit Workspace' });
    await editor.getByRole('button', { name: 'Add Applications' }).click();
    const picker = page.getByRole('dialog', { name: 'Add Applications' });
    await picker.getByRole('alert').getByText('Open Quillmar for Mac to discover installed applications.').waitFor();
    await picker.getByRole('button', { name: 'Close application picker' }).click();

    const dialog = await openTabImporter(editor);
    await dialog.getByText('Open Quillmar for Mac to import browser tabs.').waitFor();
    expect(await dialog.getByRole('button', { name: 'Read Open Tabs' }).isDisabled()).toBe(true);
    await dialog.getByRole('button', { name: 'Browser: Safari' }).getByText('Availability unknown').waitFor();
    await dialog.getByRole('button', { name: 'Browser: Safari' }).click();
    await dialog.getByRole('option', { name: /Firefox/ }).click();
    expect(await dialog.getByRole('button', { name: 'Allow Firefox Access…' }).count()).toBe(0);
  });
});
