// Load in the real window: while a launch of 90 resources runs and the folder panel is open, the
// page fires 200 calls at once (lists, saves, inspections). Every call is answered, the panel
// and the launch do not hold the others up, and no save is lost.
import { after, before, describe, it } from 'node:test';
import assert from 'node:assert/strict';
import { execSync } from 'node:child_process';
import { mkdirSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { answerPanel, invokeHeadless, makeHome, startProgram, stopProgram, waitFor } from './harness.mjs';

const kEach = 30;
const kCalls = 200;

// 30 applications (desktop entries), 30 websites and 30 folders, each opened by a program that
// only notes what it was given.
function installLaunchFixtures(home) {
  const apps = join(home.env.XDG_DATA_HOME, 'applications');
  mkdirSync(apps, { recursive: true });
  const note = join(home.root, 'note.sh');
  writeFileSync(note, `#!/bin/sh\nprintf '%s\\n' "$*" >> '${join(home.root, 'launched.log')}'\n`, { mode: 0o755 });
  const applications = [];
  for (let i = 0; i < kEach; i++) {
    const entry = join(apps, `org.example.Load${i}.desktop`);
    writeFileSync(entry, `[Desktop Entry]\nType=Application\nName=Load ${i}\nExec=${note} app${i} %U\nNoDisplay=true\n`);
    applications.push({ id: `a${i}`, name: `Load ${i}`, bundleId: null, path: entry });
  }
  writeFileSync(join(apps, 'load-handler.desktop'),
    `[Desktop Entry]\nType=Application\nName=Load Handler\nExec=${note} %u\nNoDisplay=true\n` +
      'MimeType=x-scheme-handler/https;inode/directory;\n');
  writeFileSync(join(home.env.XDG_CONFIG_HOME, 'mimeapps.list'),
    '[Default Applications]\nx-scheme-handler/https=load-handler.desktop\ninode/directory=load-handler.desktop\n');
  const websites = [];
  const folders = [];
  for (let i = 0; i < kEach; i++) {
    websites.push({ id: `w${i}`, url: `https://example.com/load/${i}`, label: '' });
    const folder = join(home.root, 'Folders', `F${i}`);
    mkdirSync(folder, { recursive: true });
    folders.push({ id: `f${i}`, path: folder, securityScoped: false });
  }
  return { applications, websites, folders };
}

function workspace(id, resources = {}) {
  return {
    id, name: `Load ${id}`, description: '', icon: 'code', accent: 'persimmon',
    createdAt: '2026-10-01T09:00:00Z', updatedAt: '2026-10-01T09:00:00Z',
    applications: [], websites: [], folders: [], ...resources,
  };
}

describe('the window under load', () => {
  let home;
  let program;
  let session;
  let folder;

  before(async () => {
    home = makeHome();
    const resources = installLaunchFixtures(home);
    folder = resources.folders[0].path;
    invokeHeadless(home, 'save_workspace', { workspace: workspace('big', resources) });
    program = await startProgram(home);
    session = program.session;
    await session.driver.request('POST', `${session.path}/timeouts`, { script: 180000 });
  });

  after(async () => {
    try {
      await stopProgram(program);
    } finally {
      home?.cleanup();
    }
  });

  it('answers 200 calls at once while a launch of 90 resources and the folder panel wait', async () => {
    await session.run(`const q = window.__QUILLMAR__;
      const settle = (promise) => promise.then((value) => ({ ok: true, value }), (error) => ({ ok: false, error }));
      window.__launch = null;
      window.__selection = null;
      settle(q.invoke('launch_workspace', { workspaceId: 'big' })).then((r) => { window.__launch = r; });
      settle(q.invoke('select_folders', { existing: [] })).then((r) => { window.__selection = r; });
      return null;`);
    execSync("xdotool search --sync --onlyvisible --name '^Add Folders$'", { env: home.env, timeout: 60000 });

    const fired = await session.run(`const q = window.__QUILLMAR__;
      const workspace = ${JSON.stringify(workspace('template'))};
      const calls = [];
      for (let i = 0; i < ${kCalls}; i++) {
        switch (i % 4) {
          case 0:
          case 2:
            calls.push(q.invoke('save_workspace', { workspace: { ...workspace, id: 'load-' + i, name: 'Load ' + i } }));
            break;
          case 1:
            calls.push(q.invoke('list_workspaces', {}));
            break;
          default:
            calls.push(q.invoke('inspect_folders', { folders: [{ id: 'f', path: ${JSON.stringify(folder)} }] }));
        }
      }
      const settled = await Promise.allSettled(calls);
      return {
        answered: settled.length,
        failures: settled.filter((s) => s.status === 'rejected').map((s) => String(s.reason)),
        panelStillOpen: window.__selection === null,
        launchStillRunning: window.__launch === null,
      };`);
    assert.equal(fired.ok, true, JSON.stringify(fired));
    console.log(`# ${fired.value.answered} calls answered, ${fired.value.failures.length} failed; ` +
      `panel still open: ${fired.value.panelStillOpen}, launch still running: ${fired.value.launchStillRunning}`);
    assert.equal(fired.value.answered, kCalls);
    assert.deepEqual(fired.value.failures, []);
    // The open panel held none of them up.
    assert.equal(fired.value.panelStillOpen, true);

    const listed = await session.run("return (await window.__QUILLMAR__.invoke('list_workspaces', {})).map((w) => w.id);");
    const saved = Array.from({ length: kCalls }, (_, i) => i).filter((i) => i % 2 === 0).map((i) => `load-${i}`);
    assert.deepEqual(saved.filter((id) => !listed.value.includes(id)), [], 'saves missing from the list');
    assert.equal(listed.value.length, saved.length + 1);

    answerPanel(home.env, 'Add Folders', 'xdotool windowfocus --sync $W key Escape');
    const selection = await waitFor('the cancelled panel', async () => (await session.run('return window.__selection;')).value);
    assert.deepEqual(selection, { ok: true, value: { folders: [], warnings: [], canceled: true } });
    const launch = await waitFor('the launch', async () => (await session.run('return window.__launch;')).value, 120000);
    assert.equal(launch.ok, true, JSON.stringify(launch));
    assert.equal(launch.value.length, 3 * kEach);
    assert.deepEqual(launch.value.filter((entry) => entry.error !== null), []);
  });
});
