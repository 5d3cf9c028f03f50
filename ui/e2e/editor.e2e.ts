// The workspace editor and the template gallery in the built page: desktop mode with the shell
// double (folders chosen through select_folders, rows checked through inspect_folders) and
// browser mode with its local library.

import { describe, expect, it } from 'vitest';
import type { Locator, Page } from 'playwright-core';
import { workspaceRecord as workspace } from './fixtures';
import { recordedCalls, release, usePageSession } from './harness';
import type { OpenOptions } from './harness';

const session = usePageSession();
const KEY = 'quillmar.workspaces.v1';
const many = (count: number, make: (i: number) => object) => Array.from({ length: count }, (_, i) => make(i));
const writing = workspace('writing', 'Writing', {
  applications: [{ id: 'a1', name: 'Notes', bundleId: 'com.apple.Notes' }],
  websites: [{ id: 's1', url: 'https://example.org/', label: 'Example', browserId: 'com.apple.Safari' }],
  folders: [{ id: 'f1', path: '/home/zoe/Drafts', bookmark: 'b2xk', securityScoped: false }],
});

async function open(options: OpenOptions): Promise<Page> {
  return (await session.open(options)).page;
}

const saves = async (page: Page) => (await recordedCalls(page)).filter((c) => c.command === 'save_workspace');
const status = (path: string, extra: object = {}) => ({ path, securityScoped: false, name: path.split('/').pop(), error: null, ...extra });

describe('editor in desktop mode', () => {
  it('creates a workspace with a website and a chosen folder; section buttons never submit, Return does', async () => {
    const page = await open({
      desktop: {
        list_workspaces: [{ result: [] }],
        select_folders: [
          {
            result: {
              folders: [{ path: '/home/zoe/Projects', bookmark: 'bmV3', securityScoped: false, name: 'Projects' }],
              warnings: [],
              canceled: false,
            },
          },
        ],
        inspect_folders: [{ result: [{ id: 'not-this-row', ...status('/home/zoe/Projects') }] }],
        save_workspace: [{ result: null }],
      },
    });
    await page.getByRole('button', { name: 'New Workspace' }).click();
    const editor = page.getByRole('dialog', { name: 'Create Workspace' });
    await editor.waitFor();
    expect(await editor.getByRole('textbox', { name: 'Name' }).evaluate((el) => el === document.activeElement)).toBe(true);
    await page.keyboard.type('Build');
    await editor.getByRole('button', { name: 'Add Websites' }).click();
    expect(await editor.getByRole('button', { name: 'Add Websites' }).getAttribute('aria-expanded')).toBe('true');
    await editor.getByRole('menuitem', { name: 'Enter a URL' }).click();
    const site = editor.getByRole('textbox', { name: 'Website 1' });
    expect(await site.evaluate((el) => el === document.activeElement)).toBe(true);
    await page.keyboard.type('https://example.org/build');
    await editor.getByRole('button', { name: 'Add Folder' }).click();
    const folders = editor.getByRole('list', { name: 'Workspace folders' });
    await folders.getByText('/home/zoe/Projects').waitFor();
    expect(await editor.getByRole('heading', { name: /Folders/ }).innerText()).toMatch(/Folders\s*1\/30/);
    expect(await saves(page)).toEqual([]);

    await editor.getByRole('textbox', { name: 'Name' }).press('Enter');
    await editor.waitFor({ state: 'detached' });
    const [save] = await saves(page);
    const stored = (save.args as { workspace: Record<string, unknown> }).workspace;
    expect(stored).toMatchObject({
      name: 'Build',
      websites: [{ url: 'https://example.org/build', label: 'https://example.org/build' }],
      folders: [{ path: '/home/zoe/Projects', bookmark: 'bmV3', securityScoped: false }],
    });
    const calls = await recordedCalls(page);
    expect(calls.find((c) => c.command === 'select_folders')?.args).toEqual({ existing: [] });
    const folderId = (stored.folders as { id: string }[])[0].id;
    expect(calls.find((c) => c.command === 'inspect_folders')?.args).toEqual({
      folders: [{ id: folderId, path: '/home/zoe/Projects', bookmark: 'bmV3', securityScoped: false }],
    });
    await page.getByRole('button', { name: 'Launch Build' }).waitFor();
  });

  it('edits a saved workspace, and Cancel after edits leaves it untouched', async () => {
    const page = await open({
      desktop: { list_workspaces: [{ result: [writing] }], inspect_folders: [{ result: [{ id: 'f1', ...status('/home/zoe/Drafts') }] }] },
    });
    await page.getByRole('button', { name: 'Details for Writing' }).click();
    await page.getByRole('button', { name: 'Edit' }).click();
    const editor = page.getByRole('dialog', { name: 'Edit Workspace' });
    expect(await editor.getByRole('textbox', { name: 'Name' }).inputValue()).toBe('Writing');
    expect(await editor.getByText('com.apple.Notes').isVisible()).toBe(true);
    await editor.getByRole('textbox', { name: 'Name' }).fill('Changed');
    await editor.getByRole('button', { name: 'Remove application 1' }).click();
    await editor.getByRole('button', { name: 'Remove website 1' }).click();
    await editor.getByRole('button', { name: 'Remove folder Drafts' }).click();
    await editor.getByRole('button', { name: 'palette' }).click();
    await editor.getByRole('button', { name: 'Cancel' }).click();
    await editor.waitFor({ state: 'detached' });
    expect(await saves(page)).toEqual([]);
    await page.getByRole('button', { name: 'Details for Writing' }).click();
    await page.getByRole('button', { name: 'Edit' }).click();
    expect(await editor.getByRole('textbox', { name: 'Name' }).inputValue()).toBe('Writing');
    expect(await editor.getByRole('textbox', { name: 'Website 1' }).inputValue()).toBe('https://example.org/');
    expect(await editor.getByRole('button', { name: 'code' }).getAttribute('aria-pressed')).toBe('true');
  });

  it('typing into an imported website removes its source browser', async () => {
    const page = await open({
      desktop: { list_workspaces: [{ result: [writing] }], inspect_folders: [{ result: [] }], save_workspace: [{ result: null }] },
    });
    await page.getByRole('button', { name: 'Details for Writing' }).click();
    await page.getByRole('button', { name: 'Edit' }).click();
    const field = page.getByRole('textbox', { name: 'Website 1' });
    await field.fill('https://example.org/new');
    await field.press('Enter');
    await page.getByText('Workspace saved').waitFor();
    const [save] = await saves(page);
    expect((save.args as { workspace: { websites: unknown[] } }).workspace.websites).toEqual([
      { id: 's1', url: 'https://example.org/new', label: 'https://example.org/new' },
    ]);
  });

  it('renews a re-chosen folder in place, says when nothing was added, and refuses to close while choosing', async () => {
    const page = await open({
      desktop: {
        list_workspaces: [{ result: [writing] }],
        inspect_folders: [{ result: [{ id: 'f1', ...status('/home/zoe/Drafts') }] }],
        select_folders: [
          {
            hold: 'panel',
            result: {
              folders: [{ path: '/home/zoe/Drafts', bookmark: 'ZnJlc2g=', securityScoped: false, existingId: 'f1' }],
              warnings: [],
              canceled: false,
            },
          },
          { result: { folders: [], warnings: [], canceled: false } },
          { result: { folders: [], warnings: ['Skipped /etc/passwd: not a folder.'], canceled: false } },
          { error: 'Cannot open the folder picker' },
          { result: { folders: [], warnings: [], canceled: true } },
        ],
      },
    });
    await page.getByRole('button', { name: 'Details for Writing' }).click();
    await page.getByRole('button', { name: 'Edit' }).click();
    const editor = page.getByRole('dialog', { name: 'Edit Workspace' });
    const add = editor.getByRole('button', { name: /Add Folder|Choosing…/ });
    const message = editor.getByRole('status');
    await add.click();
    await editor.getByRole('button', { name: 'Choosing…' }).waitFor();
    for (const name of ['Save Workspace', 'Cancel', 'Close editor', 'Add Websites']) {
      expect(await editor.getByRole('button', { name }).isDisabled()).toBe(true);
    }
    expect(await editor.getByRole('textbox', { name: 'Name' }).isDisabled()).toBe(true);
    await page.keyboard.press('Escape');
    expect(await editor.isVisible()).toBe(true);
    await release(page, 'panel');
    await editor.getByRole('button', { name: 'Add Folder' }).waitFor();
    expect(await message.innerText()).toBe('');
    expect(await editor.getByRole('list', { name: 'Workspace folders' }).getByRole('listitem').count()).toBe(1);

    for (const expected of [
      'Those folders are already in this workspace.',
      'Skipped /etc/passwd: not a folder.',
      'Cannot open the folder picker',
    ]) {
      await add.click();
      await message.getByText(expected).waitFor();
    }
    await add.click();
    await message.getByText('Cannot open the folder picker').waitFor({ state: 'detached' });

    await editor.getByRole('button', { name: 'Save Workspace' }).waitFor();
    const chosen = (await recordedCalls(page)).filter((c) => c.command === 'select_folders');
    expect(chosen[0].args).toEqual({ existing: [{ id: 'f1', path: '/home/zoe/Drafts', bookmark: 'b2xk', securityScoped: false }] });
    // The renewed folder was checked again with its fresh bookmark.
    const checks = (await recordedCalls(page)).filter((c) => c.command === 'inspect_folders');
    expect(checks.map((c) => (c.args as { folders: { bookmark: string }[] }).folders[0].bookmark)).toEqual(['b2xk', 'ZnJlc2g=']);
  });

  it('shows the folder check: the backend name and notice, or the failed-check notice', async () => {
    const page = await open({
      desktop: {
        list_workspaces: [
          {
            result: [
              workspace('two', 'Two folders', {
                folders: [
                  { id: 'g1', path: '/home/zoe/Old' },
                  { id: 'g2', path: '/home/zoe/Gone' },
                ],
              }),
            ],
          },
        ],
        inspect_folders: [{ result: [{ id: 'g1', ...status('/home/zoe/New', { name: 'New' }) }] }, { error: 'Folder check interrupted' }],
      },
    });
    await page.getByRole('button', { name: 'Details for Two folders' }).click();
    await page.getByRole('button', { name: 'Edit' }).click();
    const rows = page.getByRole('list', { name: 'Workspace folders' });
    await rows.getByRole('button', { name: 'Remove folder New' }).waitFor();
    await rows.getByText('Folder could not be checked. Choose it again if access is unavailable.').waitFor();
    expect(await rows.getByRole('button', { name: 'Remove folder Gone' }).isVisible()).toBe(true);
  });

  it.each([
    ['applications', 'Add Applications', { applications: many(30, (i) => ({ id: `a${i}`, name: `App ${i}`, bundleId: null })) }],
    ['websites', 'Add Websites', { websites: many(30, (i) => ({ id: `s${i}`, url: `https://example.org/${i}`, label: '' })) }],
    ['folders', 'Add Folder', { folders: many(30, (i) => ({ id: `f${i}`, path: `/srv/f${i}` })) }],
  ])('with 30 %s the add button is disabled', async (_kind, button, resources) => {
    const page = await open({
      desktop: { list_workspaces: [{ result: [workspace('full', 'Full', resources)] }], inspect_folders: [{ result: [] }] },
    });
    await page.getByRole('button', { name: 'Details for Full' }).click();
    await page.getByRole('button', { name: 'Edit' }).click();
    expect(await page.getByRole('dialog', { name: 'Edit Workspace' }).getByRole('button', { name: button }).isDisabled()).toBe(true);
  });

  it('shows a save failure and stays open with the edits', async () => {
    const page = await open({
      desktop: { list_workspaces: [{ result: [] }], save_workspace: [{ error: 'Workspace database is not loaded' }] },
    });
    await page.getByRole('button', { name: 'New Workspace' }).click();
    const editor = page.getByRole('dialog', { name: 'Create Workspace' });
    await page.keyboard.type('Kept');
    await editor.getByRole('button', { name: 'Save Workspace' }).click();
    await editor.getByRole('alert').getByText('Workspace database is not loaded').waitFor();
    expect(await editor.getByRole('textbox', { name: 'Name' }).inputValue()).toBe('Kept');
  });
});

describe('editor in browser mode', () => {
  const emptyLibrary = { [KEY]: JSON.stringify({ version: 1, items: [] }) };
  const stored = async (page: Page) => JSON.parse((await page.evaluate((key) => localStorage.getItem(key), KEY))!).items;

  it('stores a description of spaces as empty and refuses to choose folders', async () => {
    const page = await open({ storage: emptyLibrary });
    await page.getByRole('button', { name: 'Create Workspace' }).click();
    const editor = page.getByRole('dialog', { name: 'Create Workspace' });
    await editor.getByRole('textbox', { name: 'Name' }).fill('Spaces');
    await editor.getByRole('textbox', { name: 'Description' }).fill('   ');
    await editor.getByRole('button', { name: 'Add Folder' }).click();
    await editor.getByRole('status').getByText('Open Quillmar for Mac to choose folders.').waitFor();
    await editor.getByRole('textbox', { name: 'Description' }).press('Enter');
    await page.getByText('Workspace saved').waitFor();
    expect((await stored(page))[0]).toMatchObject({ name: 'Spaces', description: '' });
  });

  it('checks on save: a website with credentials is refused with the check message', async () => {
    const page = await open({ storage: emptyLibrary });
    await page.getByRole('button', { name: 'Create Workspace' }).click();
    const editor = page.getByRole('dialog', { name: 'Create Workspace' });
    await editor.getByRole('textbox', { name: 'Name' }).fill('Site');
    await editor.getByRole('button', { name: 'Add Websites' }).click();
    await editor.getByRole('menuitem', { name: 'Enter a URL' }).click();
    await editor.getByRole('textbox', { name: 'Website 1' }).fill('https://user:secret@example.org/');
    await editor.getByRole('button', { name: 'Save Workspace' }).click();
    await editor.getByRole('alert').getByText('Websites must use HTTP or HTTPS without embedded credentials.').waitFor();
    expect(await stored(page)).toEqual([]);
  });

  it('a template opens the editor as a new named workspace; using it twice saves two', async () => {
    const page = await open({ storage: emptyLibrary });
    await page.getByRole('navigation').getByRole('button', { name: 'Templates' }).click();
    await page.getByText('A starting point for your next workspace.').waitFor();
    expect(await page.getByRole('heading', { level: 2 }).allInnerTexts()).toEqual([
      'Development',
      'Research',
      'Design',
      'Job Hunting',
      'Deep Work',
    ]);
    for (let round = 0; round < 2; round++) {
      await page.getByRole('listitem').filter({ hasText: 'Design' }).getByRole('button', { name: 'Use Template' }).click();
      const editor = page.getByRole('dialog', { name: 'Edit Workspace' });
      expect(await editor.getByRole('textbox', { name: 'Name' }).inputValue()).toBe('Design');
      expect(await editor.getByRole('button', { name: 'palette' }).getAttribute('aria-pressed')).toBe('true');
      expect(await editor.getByRole('heading', { name: /Applications/ }).innerText()).toMatch(/Applications\s*0/);
      await editor.getByRole('button', { name: 'Save Workspace' }).click();
      await editor.waitFor({ state: 'detached' });
    }
    expect(await page.getByRole('heading', { name: 'Templates', level: 1 }).isVisible()).toBe(true);
    const items = await stored(page);
    expect(items.map((w: { name: string }) => w.name)).toEqual(['Design', 'Design']);
    expect(items[0].id).not.toBe(items[1].id);
    expect(items[0]).toMatchObject({
      description: 'Make room for your creative tools, references, and current project.',
      icon: 'palette',
      applications: [],
    });
  });

  it('cancelling a template leaves the library as it was', async () => {
    const page = await open({ storage: emptyLibrary });
    await page.getByRole('navigation').getByRole('button', { name: 'Templates' }).click();
    await page
      .getByRole('button', { name: /Use Template/ })
      .first()
      .click();
    await page.getByRole('button', { name: 'Close editor' }).click();
    expect(await stored(page)).toEqual([]);
  });
});

describe('the Add Websites menu', () => {
  const focusedText = (page: Page) => page.evaluate(() => document.activeElement?.textContent?.trim() ?? null);

  async function openMenu(): Promise<{ page: Page; editor: Locator; button: Locator }> {
    const page = await open({ storage: { [KEY]: JSON.stringify({ version: 1, items: [] }) } });
    await page.getByRole('button', { name: 'Create Workspace' }).click();
    const editor = page.getByRole('dialog', { name: 'Create Workspace' });
    await editor.getByRole('textbox', { name: 'Name' }).fill('Half typed');
    const button = editor.getByRole('button', { name: 'Add Websites' });
    await button.click();
    await editor.getByRole('menu').waitFor();
    return { page, editor, button };
  }

  it('Escape closes only the menu: the editor stays open with what was typed, and the focus returns to the button', async () => {
    const { page, editor, button } = await openMenu();
    expect(await focusedText(page)).toBe('Import Open Tabs');
    await page.keyboard.press('Escape');
    await editor.getByRole('menu').waitFor({ state: 'detached' });
    expect(await editor.isVisible()).toBe(true);
    expect(await editor.getByRole('textbox', { name: 'Name' }).inputValue()).toBe('Half typed');
    expect(await button.getAttribute('aria-expanded')).toBe('false');
    expect(await button.evaluate((el) => el === document.activeElement)).toBe(true);
    // The next Escape is the editor's own.
    await page.keyboard.press('Escape');
    await editor.waitFor({ state: 'detached' });
  });

  it('moves with the arrow keys (wrapping), Home and End', async () => {
    const { page } = await openMenu();
    const steps: [string, string][] = [
      ['ArrowDown', 'Enter a URL'],
      ['ArrowDown', 'Import Open Tabs'],
      ['ArrowUp', 'Enter a URL'],
      ['Home', 'Import Open Tabs'],
      ['End', 'Enter a URL'],
    ];
    for (const [key, expected] of steps) {
      await page.keyboard.press(key);
      expect(await focusedText(page), key).toBe(expected);
    }
    await page.keyboard.press('Enter');
    expect(await page.getByRole('textbox', { name: 'Website 1' }).evaluate((el) => el === document.activeElement)).toBe(true);
  });

  it.each<[string, (page: Page, editor: Locator) => Promise<void>]>([
    ['a press elsewhere in the editor', (_page, editor) => editor.getByRole('heading', { name: /Folders/ }).click()],
    ['a press on the overlay', (page) => page.mouse.click(5, 5)],
    ['focus leaving by Tab', (page) => page.keyboard.press('Tab')],
    ['focus moved by a script', (_page, editor) => editor.getByRole('textbox', { name: 'Description' }).focus()],
  ])('closes on %s, leaving the editor open', async (_name, act) => {
    const { page, editor, button } = await openMenu();
    await act(page, editor);
    await editor.getByRole('menu').waitFor({ state: 'detached' });
    expect(await button.getAttribute('aria-expanded')).toBe('false');
    expect(await editor.getByRole('textbox', { name: 'Name' }).inputValue()).toBe('Half typed');
    expect(await editor.getByRole('button', { name: 'Add Folder' }).isVisible()).toBe(true);
  });
});

describe('the folder message', () => {
  it('is set apart from the hint line above it', async () => {
    const page = await open({ storage: { [KEY]: JSON.stringify({ version: 1, items: [] }) } });
    await page.getByRole('button', { name: 'Create Workspace' }).click();
    const editor = page.getByRole('dialog', { name: 'Create Workspace' });
    await editor.getByRole('button', { name: 'Add Folder' }).click();
    const message = editor.getByRole('status').filter({ hasText: 'Open Quillmar for Mac to choose folders.' });
    await message.waitFor();
    const hint = editor.getByText('Choose folders to open in Finder with your workspace.', { exact: false });
    const look = (locator: Locator) =>
      locator.evaluate((el) => {
        const style = getComputedStyle(el);
        return { color: style.color, background: style.backgroundColor, border: style.borderLeftWidth };
      });
    const [messageLook, hintLook] = [await look(message), await look(hint)];
    expect(messageLook.color).not.toBe(hintLook.color);
    expect(messageLook.background).not.toBe(hintLook.background);
    expect(messageLook.border).not.toBe(hintLook.border);
    expect(await message.getAttribute('role')).toBe('status');
  });
});

describe('Quick Switch', () => {
  it('is centred in the window like every dialog', async () => {
    const page = await open({ viewport: { width: 1180, height: 760 } });
    await page.getByRole('button', { name: 'Launch Design' }).waitFor();
    await page.getByRole('button', { name: 'Quick switcher' }).click();
    const dialog = page.getByRole('dialog', { name: 'Quick Switch' });
    await page.waitForTimeout(250);
    const box = (await dialog.boundingBox())!;
    expect(Math.abs(box.x + box.width / 2 - 590)).toBeLessThanOrEqual(1);
    expect(Math.abs(box.y + box.height / 2 - 380)).toBeLessThanOrEqual(1);
    expect(box.width).toBeLessThanOrEqual(440);
  });
});
