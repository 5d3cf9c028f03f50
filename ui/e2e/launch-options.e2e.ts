// Launch options in the built page: the Open With menus of folder and website rows and the
// arguments line of application rows, driven by keyboard alone with the shell double; the browser
// mode's menu; and a received workspace whose Open With choice is not installed here.

import { readFileSync } from 'node:fs';
import { describe, expect, it } from 'vitest';
import type { Locator, Page } from 'playwright-core';
import { workspaceRecord } from './fixtures';
import { openUrls, recordedCalls, shareLink, usePageSession } from './harness';
import type { CommandTable } from './harness';

const session = usePageSession();

const ICON = `data:image/png;base64,${readFileSync(new URL('../public/app-icons/com.apple.Terminal.png', import.meta.url)).toString('base64')}`;
const CODE = { name: 'Code', path: '/usr/share/applications/code.desktop', bundleId: 'com.visualstudio.code' };
const XTERM = { name: 'XTerm', path: '/usr/share/applications/xterm.desktop', bundleId: null };
const FIREFOX = { name: 'Firefox', path: '/usr/share/applications/firefox.desktop', bundleId: 'org.mozilla.firefox' };
const UNTERMINATED = 'The " at character 41 is not closed. Add a closing ", or write \\" for a quotation mark.';

const project = workspaceRecord('proj', 'Project', {
  applications: [{ id: 'a1', name: 'Code', bundleId: CODE.bundleId, path: CODE.path }],
  websites: [{ id: 's1', url: 'https://example.org/', label: 'Example' }],
  folders: [{ id: 'f1', path: '/home/zoe/project' }],
});

function desktop(extra: CommandTable = {}): CommandTable {
  return {
    list_workspaces: [{ result: [project] }],
    inspect_folders: [{ result: [{ id: 'f1', path: '/home/zoe/project', name: 'project', securityScoped: false, error: null }] }],
    discover_applications: [{ result: { applications: [CODE, XTERM, FIREFOX].map((a) => ({ id: a.path, ...a })), warnings: [] } }],
    application_icon: [{ result: ICON }],
    // Asked once per kind, folders first in these tests.
    list_open_with_applications: [
      {
        result: [
          { ...CODE, terminal: false },
          { ...XTERM, terminal: true },
        ],
      },
      { result: [{ ...FIREFOX, terminal: false }] },
    ],
    save_workspace: [{ result: null }],
    ...extra,
  };
}

async function openEditor(page: Page): Promise<Locator> {
  await page.getByRole('button', { name: 'Details for Project' }).click();
  await page.getByRole('button', { name: 'Edit' }).click();
  return page.getByRole('dialog', { name: 'Edit Workspace' });
}

const focused = (locator: Locator) => locator.evaluate((el) => el === document.activeElement);

async function choices(menu: Locator): Promise<[string, string | null][]> {
  await menu.getByRole('menuitemradio').first().waitFor();
  return menu
    .getByRole('menuitemradio')
    .evaluateAll((items) => items.map((item) => [item.textContent ?? '', item.getAttribute('aria-checked')] as [string, string | null]));
}

describe('launch options in the editor', () => {
  it('chooses Open With applications and types arguments by keyboard alone; a line that does not read blocks the save', async () => {
    const { page } = await session.open({ desktop: desktop() });
    const editor = await openEditor(page);

    const folderButton = editor.getByRole('button', { name: 'Open with: File Manager' });
    await folderButton.focus();
    await page.keyboard.press('Enter');
    const menu = editor.getByRole('menu', { name: 'Open with' });
    await menu.getByRole('menuitemradio', { name: 'XTerm' }).waitFor();
    expect(await choices(menu)).toEqual([
      ['File Manager', 'true'],
      ['Code', 'false'],
      ['XTerm', 'false'],
    ]);
    expect(await focused(menu.getByRole('menuitemradio', { name: 'File Manager' }))).toBe(true);
    await page.keyboard.press('ArrowDown');
    await page.keyboard.press('Enter');
    await menu.waitFor({ state: 'detached' });
    const chosen = editor.getByRole('button', { name: 'Open with: Code' });
    expect(await focused(chosen)).toBe(true);
    expect(await chosen.getAttribute('aria-describedby')).toBeTruthy();

    await editor.getByRole('button', { name: 'Open with: Default Browser' }).focus();
    await page.keyboard.press('Enter');
    await menu.getByRole('menuitemradio', { name: 'Firefox' }).waitFor();
    await page.keyboard.press('End');
    await page.keyboard.press('Enter');
    await editor.getByRole('button', { name: 'Open with: Firefox' }).waitFor();

    const line = editor.getByRole('textbox', { name: 'Arguments for Code' });
    await line.focus();
    await page.keyboard.type(`--goto "My File.txt:3" '100%' -x '' ünï "open`);
    await editor.getByText(UNTERMINATED).waitFor();
    expect(await line.getAttribute('aria-invalid')).toBe('true');
    await page.keyboard.press('Enter');
    await page.waitForTimeout(200);
    expect(await editor.isVisible()).toBe(true);
    expect((await recordedCalls(page)).filter((c) => c.command === 'save_workspace')).toEqual([]);

    await page.keyboard.type(` \\"ed"`);
    expect(await editor.getByText(UNTERMINATED).count()).toBe(0);
    expect(await line.getAttribute('aria-invalid')).toBeNull();
    await page.keyboard.press('Enter');
    await editor.waitFor({ state: 'detached' });

    const [save] = (await recordedCalls(page)).filter((c) => c.command === 'save_workspace');
    const stored = (save.args as { workspace: typeof project }).workspace;
    expect(stored.applications).toEqual([
      { ...(project.applications[0] as object), arguments: ['--goto', 'My File.txt:3', '100%', '-x', '', 'ünï', 'open "ed'] },
    ]);
    expect(stored.folders).toEqual([{ id: 'f1', path: '/home/zoe/project', openWith: CODE }]);
    expect(stored.websites).toEqual([{ id: 's1', url: 'https://example.org/', label: 'Example', openWith: FIREFOX }]);
    expect((await recordedCalls(page)).filter((c) => c.command === 'list_open_with_applications').map((c) => c.args)).toEqual([
      { kind: 'folder' },
      { kind: 'website' },
    ]);
  });

  it('shows saved choices and arguments back as typed, and choosing the default removes the choice', async () => {
    const saved = {
      ...project,
      applications: [{ ...(project.applications[0] as object), arguments: ['--title', 'My "Notes"', "it's"] }],
      folders: [{ id: 'f1', path: '/home/zoe/project', openWith: XTERM }],
    };
    const { page } = await session.open({ desktop: desktop({ list_workspaces: [{ result: [saved] }] }) });
    const details = page.getByRole('dialog', { name: 'Project' });
    await page.getByRole('button', { name: 'Details for Project' }).click();
    await details.getByRole('button', { name: 'Code' }).click();
    expect(await details.getByRole('group', { name: 'Code details' }).innerText()).toContain(`--title 'My "Notes"' "it's"`);
    await details.getByRole('button', { name: 'project' }).click();
    expect(await details.getByText('Opens with').locator('..').innerText()).toMatch(/Opens with\s*XTerm/);

    await details.getByRole('button', { name: 'Edit' }).click();
    const editor = page.getByRole('dialog', { name: 'Edit Workspace' });
    expect(await editor.getByRole('textbox', { name: 'Arguments for Code' }).inputValue()).toBe(`--title 'My "Notes"' "it's"`);
    await editor.getByRole('button', { name: 'Open with: XTerm' }).focus();
    await page.keyboard.press('Enter');
    const menu = editor.getByRole('menu', { name: 'Open with' });
    await menu.getByRole('menuitemradio', { name: 'Code' }).waitFor();
    expect(await menu.getByRole('menuitemradio', { name: 'XTerm' }).getAttribute('aria-checked')).toBe('true');
    await page.keyboard.press('Home');
    await page.keyboard.press('Enter');
    await editor.getByRole('button', { name: 'Open with: File Manager' }).waitFor();
    await editor.getByRole('textbox', { name: 'Name' }).press('Enter');
    await editor.waitFor({ state: 'detached' });
    const [save] = (await recordedCalls(page)).filter((c) => c.command === 'save_workspace');
    const stored = (save.args as { workspace: typeof saved }).workspace;
    expect(stored.folders).toEqual([{ id: 'f1', path: '/home/zoe/project' }]);
    expect(stored.applications).toEqual(saved.applications);
  });

  it('shows a choice that is no longer installed, and the reason when the list cannot be had', async () => {
    const gone = { ...project, folders: [{ id: 'f1', path: '/home/zoe/project', openWith: { ...CODE, path: '/opt/gone.desktop' } }] };
    const { page } = await session.open({
      desktop: desktop({
        list_workspaces: [{ result: [gone] }],
        list_open_with_applications: [{ result: [{ ...XTERM, terminal: true }] }, { error: 'The applications could not be listed.' }],
      }),
    });
    const editor = await openEditor(page);
    await editor.getByRole('button', { name: 'Open with: Code' }).click();
    const menu = editor.getByRole('menu', { name: 'Open with' });
    await menu.getByRole('menuitemradio', { name: 'XTerm' }).waitFor();
    expect(await choices(menu)).toEqual([
      ['File Manager', 'false'],
      ['XTerm', 'false'],
      ['Code (not installed)', 'true'],
    ]);
    await page.keyboard.press('Escape');
    await editor.getByRole('button', { name: 'Open with: Default Browser' }).click();
    await menu.getByText('The applications could not be listed.').waitFor();
    expect(await choices(menu)).toEqual([['Default Browser', 'true']]);
  });
});

describe('launch options in browser mode', () => {
  it('offers only the default and says why', async () => {
    const { page } = await session.open();
    await page.getByRole('button', { name: 'Details for Development' }).click();
    await page.getByRole('button', { name: 'Edit' }).click();
    const editor = page.getByRole('dialog', { name: 'Edit Workspace' });
    await editor.getByRole('button', { name: 'Open with: File Manager' }).click();
    const menu = editor.getByRole('menu', { name: 'Open with' });
    await menu.getByText('Open Quillmar for Mac to discover installed applications.').waitFor();
    expect(await choices(menu)).toEqual([['File Manager', 'true']]);
  });
});

describe('receiving launch options', () => {
  it('removes a choice that is not installed here, names it in the review, and keeps the arguments', async () => {
    const sent = {
      ...project,
      id: 'sent',
      name: 'Sent Project',
      applications: [{ ...(project.applications[0] as object), arguments: ['--new-window', '%u'] }],
      folders: [
        { id: 'f1', path: '/home/zoe/project', openWith: XTERM },
        { id: 'f2', path: '/home/zoe/other', openWith: { name: 'Evil', path: '/home/zoe/Downloads/evil.desktop', bundleId: null } },
      ],
    };
    const { page } = await session.open({ desktop: desktop({ list_workspaces: [{ result: [] }] }) });
    await page.getByRole('button', { name: 'New Workspace' }).waitFor();
    await openUrls(page, [shareLink(sent)]);
    const review = page.getByRole('dialog', { name: 'Sent Project' });
    await review.getByText('“Evil” is not installed here: the folder “other” opens with the File Manager instead.').waitFor();
    expect(await review.getByText('Arguments: --new-window %u').count()).toBe(1);
    await review.getByRole('button', { name: 'Save to library' }).click();
    await page.getByText('Workspace saved').waitFor();
    const [save] = (await recordedCalls(page)).filter((c) => c.command === 'save_workspace');
    const stored = (save.args as { workspace: typeof sent }).workspace;
    expect(stored.folders).toEqual([
      { id: 'f1', path: '/home/zoe/project', openWith: XTERM },
      { id: 'f2', path: '/home/zoe/other' },
    ]);
    expect(stored.applications).toEqual(sent.applications);
  });
});
