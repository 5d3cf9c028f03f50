// The workspace editor in the real window with the real backend: a workspace made with a website
// and a folder chosen in the real folder panel (answered with xdotool), saved, shown as a card
// and opened again; then a share link handed over by a second start opens for review.
import { after, before, describe, it } from 'node:test';
import assert from 'node:assert/strict';
import { mkdirSync } from 'node:fs';
import { join } from 'node:path';
import {
  answerPanel,
  choosePathSteps,
  click,
  find,
  invokeHeadless,
  makeHome,
  pageText,
  receiveForReview,
  startProgram,
  stopProgram,
  type,
  waitFor,
} from './harness.mjs';

const ENTER = '\uE007';

describe('the workspace editor in the desktop window', () => {
  let home;
  let program;
  let session;
  let alpha;

  before(async () => {
    home = makeHome();
    alpha = join(home.root, 'Projects', 'Alpha');
    mkdirSync(alpha, { recursive: true });
    program = await startProgram(home);
    session = program.session;
    await waitFor('the empty library', async () => (await pageText(session)).includes('Make room for your first flow'));
  });

  after(async () => {
    await stopProgram(program);
    home?.cleanup();
  });

  it('creates a workspace with a website and a folder from the real panel, then reopens it', async () => {
    await click(session, 'button', 'New Workspace');
    await type(session, 'input[placeholder="e.g. Development"]', 'Build');
    await click(session, 'button', 'Add Websites');
    await click(session, 'button', 'Enter a URL');
    await type(session, 'input[type="url"]', 'https://example.org/build', 'Website 1');
    await click(session, 'button', 'Add Folder');
    answerPanel(home.env, 'Add Folders', choosePathSteps(alpha));
    await find(session, 'button', 'Remove folder Alpha');
    await type(session, 'input[placeholder="e.g. Development"]', ENTER);

    await find(session, '.card-name', 'Build');
    const [stored] = JSON.parse(invokeHeadless(home, 'list_workspaces', {}));
    assert.equal(stored.name, 'Build');
    assert.deepEqual(stored.websites.map((w) => w.url), ['https://example.org/build']);
    assert.equal(stored.folders.length, 1);
    assert.equal(stored.folders[0].path, alpha);
    assert.equal(typeof stored.folders[0].bookmark, 'string');

    await click(session, 'button', 'Details for Build');
    await click(session, 'button', 'Edit');
    await find(session, 'button', 'Remove folder Alpha');
    const values = await session.run(
      'return [...document.querySelectorAll(".editor-dialog input")].map((el) => el.value).filter(Boolean);',
    );
    assert.deepEqual(values.value, ['Build', 'https://example.org/build']);
    await click(session, 'button', 'Cancel');
  });

  it('opens a share link handed over by a second start for review', async () => {
    const sent = {
      id: 'from-browser',
      name: 'Handed over',
      description: 'From the browser.',
      icon: 'sparkles',
      accent: 'persimmon',
      createdAt: '2026-11-04T16:20:00.000Z',
      updatedAt: '2026-11-04T16:20:00.000Z',
      applications: [],
      websites: [{ id: 'w1', url: 'https://example.org/', label: 'Example' }],
      folders: [],
      snapshot: null,
    };
    await receiveForReview(home, session, sent);
    await click(session, 'button', 'Save to library');
    await find(session, 'button', 'More workspace actions');
    const names = JSON.parse(invokeHeadless(home, 'list_workspaces', {})).map((w) => w.name);
    assert.deepEqual(names, ['Build', 'Handed over']);
  });
});
