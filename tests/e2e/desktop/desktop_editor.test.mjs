// The workspace editor in the real window with the real backend: a workspace made with a website
// and a folder chosen in the real folder panel (answered with xdotool), saved, shown as a card
// and opened again; then a share link handed over by a second start opens for review.
import { after, before, describe, it } from 'node:test';
import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
import { mkdirSync } from 'node:fs';
import { join } from 'node:path';
import {
  answerPanel,
  choosePathSteps,
  invokeHeadless,
  makeHome,
  quillmar,
  startProgram,
  stopProgram,
  waitFor,
} from './harness.mjs';

const ELEMENT = 'element-6066-11e4-a52e-4f735466cecf';
const ENTER = '\uE007';

// Finds the first element matching `css` whose text (or accessible name) is `text`, if given,
// and returns its WebDriver id. The page marks it so that WebDriver's own lookup finds it.
async function find(session, css, text) {
  await waitFor(`${css} ${text ?? ''}`, async () => {
    const result = await session.run(
      `const [css, text] = args;
       document.querySelectorAll('[data-e2e-target]').forEach((el) => el.removeAttribute('data-e2e-target'));
       const el = [...document.querySelectorAll(css)].find((el) =>
         text === null || el.textContent.trim() === text || el.getAttribute('aria-label') === text);
       el?.setAttribute('data-e2e-target', '');
       return Boolean(el);`,
      css,
      text ?? null,
    );
    return result.ok && result.value;
  });
  const found = await session.driver.request('POST', `${session.path}/element`, { using: 'css selector', value: '[data-e2e-target]' });
  if (!found?.[ELEMENT]) throw new Error(`no element: ${JSON.stringify(found)}`);
  return found[ELEMENT];
}

async function click(session, css, text) {
  const id = await find(session, css, text);
  await session.driver.request('POST', `${session.path}/element/${id}/click`, {});
}

async function type(session, css, text, label) {
  const id = await find(session, css, label);
  await session.driver.request('POST', `${session.path}/element/${id}/value`, { text });
}

function pageText(session) {
  return session.run('return document.body.innerText;').then((r) => r.value);
}

function shareLink(workspace) {
  return `quillmar://launch-workspace?v=1&data=${Buffer.from(JSON.stringify(workspace)).toString('base64url')}`;
}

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
    const second = spawnSync(quillmar, [shareLink(sent)], { env: home.env, encoding: 'utf8', timeout: 30000 });
    assert.equal(second.status, 0, second.stderr);
    await waitFor('the review', async () =>
      (await pageText(session)).includes('Workspace received from the browser. Review these resources before launching.'),
    );
    await click(session, 'button', 'Save to library');
    await find(session, 'button', 'More workspace actions');
    const names = JSON.parse(invokeHeadless(home, 'list_workspaces', {})).map((w) => w.name);
    assert.deepEqual(names, ['Build', 'Handed over']);
  });
});
