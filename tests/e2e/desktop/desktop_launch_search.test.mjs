// GNOME Shell's "launch search" against the real window: the search provider, started as D-Bus
// would start it, is asked over this test's private session bus to show a search, and the running
// window shows the library's search field filled in and only the workspaces that match.
import { after, before, describe, it } from 'node:test';
import assert from 'node:assert/strict';
import { spawn, spawnSync } from 'node:child_process';
import { invokeHeadless, makeHome, quillmar, startProgram, stopProgram, waitFor } from './harness.mjs';

function workspace(id, name, url) {
  return {
    id, name, description: '', icon: 'code', accent: 'persimmon',
    createdAt: '2026-10-01T09:00:00Z', updatedAt: '2026-10-01T09:00:00Z',
    applications: [], websites: [{ id: 'w1', url, label: '' }], folders: [],
  };
}

function gdbus(env, ...args) {
  return spawnSync('gdbus', ['call', '--session', ...args], { env, encoding: 'utf8', timeout: 20000 });
}

describe('launch search from the desktop', () => {
  let home;
  let program;
  let provider;

  before(async () => {
    home = makeHome();
    invokeHeadless(home, 'save_workspace', { workspace: workspace('w-1', 'Development', 'https://git.example.org/') });
    invokeHeadless(home, 'save_workspace', { workspace: workspace('w-2', 'Reading', 'https://news.example.com/') });
    program = await startProgram(home);
    provider = spawn(quillmar, ['--search-provider'], { env: home.env, stdio: 'ignore' });
    await waitFor('the provider on the bus', () =>
      gdbus(home.env, '--dest', 'org.freedesktop.DBus', '--object-path', '/org/freedesktop/DBus',
        '--method', 'org.freedesktop.DBus.NameHasOwner', 'app.quillmar.desktop.SearchProvider').stdout.trim() === '(true,)');
  });

  after(async () => {
    provider?.kill();
    try {
      await stopProgram(program);
    } finally {
      home?.cleanup();
    }
  });

  it('fills in the search of the window with the terms and shows what matches', async () => {
    const call = gdbus(home.env, '--dest', 'app.quillmar.desktop.SearchProvider', '--object-path',
      '/app/quillmar/desktop/SearchProvider', '--method', 'org.gnome.Shell.SearchProvider2.LaunchSearch',
      "['Dev']", '0');
    assert.equal(call.status, 0, call.stderr);
    const shown = await waitFor('the search in the window', async () => {
      const result = await program.session.run(`
        const field = document.querySelector('input[aria-label="Search workspaces"]');
        const text = document.body.innerText;
        return field && field.value !== '' && text.includes('Development') ? { query: field.value, text } : null;`);
      return result.ok ? result.value : null;
    });
    assert.equal(shown.query, 'Dev');
    assert.doesNotMatch(shown.text, /Reading/);
  });
});
