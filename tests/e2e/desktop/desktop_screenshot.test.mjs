// `quillmar --screenshot FILE`: the real program starts, waits for the page's workspace list and
// writes a picture of the page.
import { after, before, describe, it } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync, spawnSync } from 'node:child_process';
import { join } from 'node:path';
import { invokeHeadless, makeHome, quillmar } from './harness.mjs';

describe('--screenshot', () => {
  let home;

  before(() => {
    home = makeHome();
  });

  after(() => home?.cleanup());

  it('writes a PNG of the loaded page and exits 0', () => {
    invokeHeadless(home, 'save_workspace', {
      workspace: {
        id: 'shot-1', name: 'Screenshot Check', description: '', icon: 'code', accent: 'persimmon',
        createdAt: '2026-10-01T09:00:00Z', updatedAt: '2026-10-01T09:00:00Z',
        applications: [], websites: [{ id: 'w1', label: '', url: 'https://example.com/', browserId: null }], folders: [],
      },
    });
    const file = join(home.root, 'out.png');
    const run = spawnSync(quillmar, ['--screenshot', file], { env: home.env, encoding: 'utf8', timeout: 90000 });
    assert.equal(run.status, 0, run.stderr);
    // The window's page at its initial size, with more than a blank background in it.
    const [size, colours] = execFileSync('identify', ['-format', '%wx%h %k', file], { encoding: 'utf8' }).split(' ');
    assert.equal(size, '1180x760');
    assert.ok(Number(colours) > 50, `only ${colours} colours: the page did not paint`);
  });

  it('fails with a message when the picture cannot be written', () => {
    const run = spawnSync(quillmar, ['--screenshot', join(home.root, 'missing', 'out.png')], {
      env: home.env, encoding: 'utf8', timeout: 90000,
    });
    assert.equal(run.status, 1);
    assert.match(run.stderr, /Could not write .*missing\/out\.png/);
  });

  it('says that there is no display in its own words', () => {
    const env = { ...home.env };
    delete env.DISPLAY;
    delete env.WAYLAND_DISPLAY;
    for (const [description, display] of [['no display set', undefined], ['a display that is not there', ':4242']]) {
      const run = spawnSync(quillmar, ['--screenshot', join(home.root, 'none.png')], {
        env: display === undefined ? env : { ...env, DISPLAY: display }, encoding: 'utf8', timeout: 90000,
      });
      assert.equal(run.status, 1, description);
      assert.equal(run.stderr, `error while running Quillmar: cannot open display${display ? `: ${display}` : ''}\n`, description);
    }
  });
});
