// Launch options in the real window with the real backend: a folder's Open With set to an editor
// entry from its row's menu, an application's arguments typed as one line with quotes, both saved
// and launched; the fixture's programs note exactly what they were started with.
import { after, before, describe, it } from 'node:test';
import assert from 'node:assert/strict';
import { mkdirSync } from 'node:fs';
import { join } from 'node:path';
import { makeFixtureDesktop, stopWithDesktop } from './fixture-desktop.mjs';
import { click, find, invokeHeadless, makeHome, pageText, startProgram, type, waitFor } from './harness.mjs';

const ENTER = '\uE007';
// Spaces, both quotes, a percent sign and a leading hyphen, as typed and as they must arrive.
const LINE = `--title "My Notes" "it's 100%" -x 'say "hi"'`;
const ARGUMENTS = ['--title', 'My Notes', "it's 100%", '-x', 'say "hi"'];

describe('launch options in the desktop window', () => {
  let home;
  let desktop;
  let program;
  let session;
  let project;

  before(async () => {
    home = makeHome();
    desktop = await makeFixtureDesktop(home);
    project = join(home.root, 'Projects', 'Alpha');
    mkdirSync(project, { recursive: true });
    const stamp = '2026-11-04T16:20:00.000Z';
    invokeHeadless(home, 'save_workspace', {
      workspace: {
        id: 'options',
        name: 'Options',
        description: '',
        icon: 'code',
        accent: 'persimmon',
        createdAt: stamp,
        updatedAt: stamp,
        applications: [{ id: 'a1', name: 'Fixture Writer', bundleId: null, path: desktop.applications.writer }],
        websites: [],
        folders: [{ id: 'f1', path: project }],
        snapshot: null,
      },
    });
    program = await startProgram(home);
    session = program.session;
    await find(session, 'button', 'Details for Options');
  });

  after(() => stopWithDesktop(program, desktop, home));

  it('saves an Open With choice and typed arguments, and the launch hands over exactly those', async () => {
    await click(session, 'button', 'Details for Options');
    await click(session, 'button', 'Edit');
    await click(session, 'button', 'Open with: File Manager');
    await click(session, '[role="menuitemradio"]', 'Fixture Code');
    await find(session, 'button', 'Open with: Fixture Code');
    await type(session, 'input', LINE, 'Arguments for Fixture Writer');
    await type(session, 'input', ENTER, 'Arguments for Fixture Writer');
    await find(session, '.card-name', 'Options');
    await waitFor('the editor to close', async () => !(await pageText(session)).includes('Edit Workspace'));

    const [stored] = JSON.parse(invokeHeadless(home, 'list_workspaces', {}));
    assert.deepEqual(stored.applications[0].arguments, ARGUMENTS);
    assert.deepEqual(stored.folders[0].openWith, { name: 'Fixture Code', path: desktop.applications.code, bundleId: 'org.example.Code' });

    await click(session, 'button', 'Launch Options');
    const started = await waitFor('both programs to start', () => {
      const lines = desktop.launched();
      return lines.length >= 2 && lines;
    });
    assert.deepEqual(started.sort(), [`code [${project}]`, `writer ${ARGUMENTS.map((a) => `[${a}]`).join(' ')}`]);
  });
});
