// Opened quillmar:// links against the real program, which is the one instance on this test's
// private session bus: the start link, a link handed over by a second start, and the window
// brought forward.
import { after, before, describe, it } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync, spawnSync } from 'node:child_process';
import { existsSync } from 'node:fs';
import { join } from 'node:path';
import { makeHome, quillmar, startProgram, stopProgram, waitFor } from './harness.mjs';

const startLink = 'quillmar://launch-workspace?v=1&data=eyJuYW1lIjoiU3RhcnQifQ%3D%3D';
const openedLink = 'quillmar://launch-workspace?v=1&data=eGRnLW9wZW4%3D';
const laterLink = 'quillmar://launch-workspace?v=1&data=QUJD%2B%2F0%3D&note=second';

function visibleQuillmarWindows(env) {
  const found = spawnSync('xdotool', ['search', '--onlyvisible', '--name', '^Quillmar$'], { env, encoding: 'utf8' });
  return found.stdout.trim().split('\n').filter(Boolean);
}

describe('deep links', () => {
  let home;
  let program;
  let session;

  before(async () => {
    home = makeHome();
    program = await startProgram(home, [startLink]);
    session = program.session;
  });

  after(async () => {
    try {
      await stopProgram(program);
    } finally {
      home?.cleanup();
    }
  });

  it('answers the start-link query with the link given at start', async () => {
    const result = await session.run('return await window.__QUILLMAR__.deepLink.getCurrent();');
    assert.deepEqual(result, { ok: true, value: [startLink] });
  });

  it('hands a link from a second start to the running program and brings its window forward', async () => {
    const subscribed = await session.run(`window.__received = [];
      await window.__QUILLMAR__.deepLink.onOpenUrl((urls) => window.__received.push(urls));
      return true;`);
    assert.equal(subscribed.ok, true);
    const [windowId] = visibleQuillmarWindows(home.env);
    assert.ok(windowId, 'the window is on screen');
    execFileSync('xdotool', ['windowunmap', '--sync', windowId], { env: home.env });
    assert.deepEqual(visibleQuillmarWindows(home.env), []);

    const second = spawnSync(quillmar, [laterLink], { env: home.env, encoding: 'utf8', timeout: 30000 });
    assert.equal(second.status, 0, second.stderr);

    const received = await waitFor('the page to receive the link', async () => {
      const result = await session.run('return window.__received;');
      return result.value.length > 0 ? result.value : null;
    });
    assert.deepEqual(received, [[laterLink]]);
    await waitFor('the window to be shown again', () => visibleQuillmarWindows(home.env).length === 1);
    // A link handed to a listening page is not kept for the start-link query.
    const current = await session.run('return await window.__QUILLMAR__.deepLink.getCurrent();');
    assert.deepEqual(current.value, [startLink]);
  });

  it('reaches the running program through xdg-open after installing into a prefix', async () => {
    const prefix = join(home.root, 'prefix');
    execFileSync('cmake', ['--install', process.env.QUILLMAR_BUILD_DIR, '--prefix', prefix], { env: home.env });
    assert.ok(existsSync(join(prefix, 'lib', 'quillmar', 'quillmar-desktop.so')), 'the desktop module is installed');
    const env = { ...home.env, XDG_DATA_DIRS: `${join(prefix, 'share')}:/usr/share` };
    delete env.XDG_CURRENT_DESKTOP;
    await session.run('window.__received = []; return null;');
    const opened = spawnSync('xdg-open', [openedLink], { env, encoding: 'utf8', timeout: 30000 });
    assert.equal(opened.status, 0, opened.stderr);
    const received = await waitFor('the page to receive the link', async () => {
      const result = await session.run('return window.__received;');
      return result.value.length > 0 ? result.value : null;
    });
    assert.deepEqual(received, [[openedLink]]);
  });
});
