// authorize_firefox_tabs from the page through the real folder panel, answered with xdotool on
// this test's own virtual display: the chosen Firefox folder is read at once, and the next import
// of Firefox's tabs reads from it.
import { after, before, describe, it } from 'node:test';
import assert from 'node:assert/strict';
import { spawn } from 'node:child_process';
import { copyFileSync, mkdirSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { answerPanel, choosePathSteps, makeHome, startProgram, stopProgram, waitFor } from './harness.mjs';

// A mozLz4 session file holding `document` as one run of LZ4 literals.
function sessionFile(document) {
  const data = Buffer.from(document);
  const header = Buffer.alloc(12);
  header.write('mozLz40\0', 0, 'latin1');
  header.writeUInt32LE(data.length, 8);
  const lengths = [0xf0];
  for (let rest = data.length - 15; ; rest -= 255) {
    lengths.push(Math.min(rest, 255));
    if (rest < 255) break;
  }
  return Buffer.concat([header, Buffer.from(lengths), data]);
}

function writeProfile(profile, url, title) {
  const folder = join(profile, 'sessionstore-backups');
  mkdirSync(folder, { recursive: true });
  const document = JSON.stringify({ windows: [{ tabs: [{ index: 1, entries: [{ url, title }] }] }] });
  writeFileSync(join(folder, 'recovery.jsonlz4'), sessionFile(document.padEnd(40, ' ')));
}

describe('authorize_firefox_tabs through the folder panel', () => {
  let home;
  let program;
  let session;
  let firefoxFolder;
  let standIn;

  before(async () => {
    home = makeHome();
    firefoxFolder = join(home.root, 'Elsewhere', 'Firefox');
    writeProfile(join(firefoxFolder, 'Profiles', 'abc.default'), 'https://chosen.test/', 'Chosen');
    // Firefox "runs": a process with its Debian name, so that the import reads the session.
    mkdirSync(join(home.root, 'bin'));
    copyFileSync('/bin/sleep', join(home.root, 'bin', 'firefox-esr'));
    standIn = spawn(join(home.root, 'bin', 'firefox-esr'), ['600'], { stdio: 'ignore' });
    program = await startProgram(home);
    session = program.session;
  });

  after(async () => {
    standIn?.kill('SIGKILL');
    await stopProgram(program);
    home?.cleanup();
  });

  async function invoke(command, args, steps) {
    await session.run(`window.__answer = null;
      window.__QUILLMAR__.invoke(${JSON.stringify(command)}, ${JSON.stringify(args)}).then(
        (value) => { window.__answer = { ok: true, value }; },
        (error) => { window.__answer = { ok: false, error }; });
      return null;`);
    if (steps) answerPanel(home.env, 'Allow Firefox Access', steps);
    return waitFor(command, async () => (await session.run('return window.__answer;')).value);
  }

  const tab = {
    id: 'org.mozilla.firefox:0:0',
    browserId: 'org.mozilla.firefox',
    title: 'Chosen',
    url: 'https://chosen.test/',
    windowIndex: 1,
  };

  it('returns null when the panel is cancelled', async () => {
    const result = await invoke('authorize_firefox_tabs', {}, 'xdotool windowfocus --sync $W key Escape');
    assert.deepEqual(result, { ok: true, value: null });
  });

  it('reads the chosen Firefox folder, and the next import uses it', async () => {
    const result = await invoke('authorize_firefox_tabs', {}, choosePathSteps(firefoxFolder));
    assert.deepEqual(result, { ok: true, value: { tabs: [tab], running: true, skipped: 0 } });
    const next = await invoke('import_browser_tabs', { browserId: 'org.mozilla.firefox' });
    assert.deepEqual(next, { ok: true, value: { tabs: [tab], running: true, skipped: 0 } });
  });
});
