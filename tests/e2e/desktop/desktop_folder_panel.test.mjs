// select_folders from the page through the real folder panel, answered with xdotool on this
// test's own virtual display.
import { after, before, describe, it } from 'node:test';
import assert from 'node:assert/strict';
import { mkdirSync } from 'node:fs';
import { join } from 'node:path';
import { answerPanel, choosePathSteps, makeHome, startProgram, stopProgram, waitFor } from './harness.mjs';

describe('select_folders through the folder panel', () => {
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
  });

  after(async () => {
    try {
      await stopProgram(program);
    } finally {
      home?.cleanup();
    }
  });

  async function selectWith(steps) {
    await session.run(`window.__selection = null;
      window.__QUILLMAR__.invoke('select_folders', { existing: [] }).then(
        (value) => { window.__selection = { ok: true, value }; },
        (error) => { window.__selection = { ok: false, error }; });
      return null;`);
    answerPanel(home.env, 'Add Folders', steps);
    return waitFor('the selection', async () => (await session.run('return window.__selection;')).value);
  }

  it('returns the chosen folder with a bookmark', async () => {
    const result = await selectWith(choosePathSteps(alpha));
    assert.equal(result.ok, true, JSON.stringify(result));
    assert.equal(result.value.canceled, false);
    assert.deepEqual(result.value.warnings, []);
    assert.equal(result.value.folders.length, 1);
    const [folder] = result.value.folders;
    assert.equal(folder.path, alpha);
    assert.equal(folder.name, 'Alpha');
    assert.equal(typeof folder.bookmark, 'string');
    assert.ok(folder.bookmark.length > 0);
  });

  it('returns canceled when the panel is cancelled', async () => {
    const result = await selectWith('xdotool windowfocus --sync $W key Escape');
    assert.deepEqual(result, { ok: true, value: { folders: [], warnings: [], canceled: true } });
  });
});
