// The window closed while a launch waits on a hung opener and a save is under way: the program
// ends at once and cleanly, stops the opener, and leaves the library whole: the save is either all
// there or not there at all.
import { after, before, describe, it } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { copyFileSync, existsSync, mkdirSync, readFileSync, writeFileSync } from 'node:fs';
import { dirname, join } from 'node:path';
import { invokeHeadless, makeHome, quillmar, startProgram, stopProgram, waitFor } from './harness.mjs';

const record = (id, name, websites) => ({
  id,
  name,
  description: '',
  icon: 'code',
  accent: 'persimmon',
  createdAt: '2026-10-01T09:00:00Z',
  updatedAt: '2026-10-01T09:00:00Z',
  applications: [],
  websites,
  folders: [],
  snapshot: null,
});
const sites = (prefix, count) =>
  Array.from({ length: count }, (_, i) => ({ id: `${prefix}${i}`, label: '', url: `https://${prefix}${i}.example.com/` }));

describe('closing the window while work runs', () => {
  let home;
  let program;
  let exitStatus;
  let openers;

  before(async () => {
    home = makeHome();
    // The launch finds its opener beside the program, so the program (with its desktop module)
    // runs from a folder of its own, beside an opener that never ends; a wrapper records how the
    // program ended.
    const bin = join(home.root, 'bin');
    mkdirSync(bin);
    copyFileSync(quillmar, join(bin, 'quillmar'));
    copyFileSync(join(dirname(quillmar), 'quillmar-desktop.so'), join(bin, 'quillmar-desktop.so'));
    openers = join(home.root, 'openers');
    writeFileSync(join(bin, 'quillmar-open'), `#!/bin/sh\necho $$ >> '${openers}'\nexec sleep 100000\n`, { mode: 0o755 });
    exitStatus = join(home.root, 'exit-status');
    const wrapper = join(bin, 'quillmar-recorded');
    writeFileSync(wrapper, `#!/bin/sh\n'${join(bin, 'quillmar')}' "$@"\necho $? > '${exitStatus}'\n`, { mode: 0o755 });
    invokeHeadless(home, 'save_workspace', { workspace: record('web', 'Web', sites('w', 3)) });
    program = await startProgram(home, [], wrapper);
  });

  after(async () => {
    try {
      await stopProgram(program);
    } finally {
      home?.cleanup();
    }
  });

  it('ends at once with status 0, stops the opener and keeps the library whole', async () => {
    const late = record('late', 'Late', sites('l', 30));
    const started = await program.session.run(`
      window.__launch = window.__QUILLMAR__.invoke('launch_workspace', { workspaceId: 'web' });
      return null;`);
    assert.equal(started.ok, true, JSON.stringify(started));
    await waitFor('the launch to start the opener', () => existsSync(openers));
    const saving = await program.session.run(
      "window.__save = window.__QUILLMAR__.invoke('save_workspace', { workspace: arguments[0] }); return null;",
      late,
    );
    assert.equal(saving.ok, true, JSON.stringify(saving));
    const closed = Date.now();
    execFileSync(process.env.QUILLMAR_CLOSE_WINDOW, ['Quillmar'], { env: home.env, timeout: 10000 });

    await waitFor('the program to end', () => existsSync(exitStatus), 40000);
    const seconds = (Date.now() - closed) / 1000;
    assert.equal(readFileSync(exitStatus, 'utf8').trim(), '0');
    // A hung opener has 60 seconds before the launch gives up on it; quitting must not wait for it.
    assert.ok(seconds < 15, `the program took ${seconds} s to end after its window closed`);
    for (const pid of readFileSync(openers, 'utf8').trim().split('\n').map(Number)) {
      assert.throws(() => process.kill(pid, 0), { code: 'ESRCH' }, `opener ${pid} still runs`);
    }

    const library = JSON.parse(invokeHeadless(home, 'list_workspaces', {}));
    assert.deepEqual(library.find((w) => w.id === 'web').websites, sites('w', 3));
    const saved = library.find((w) => w.id === 'late');
    if (saved !== undefined) assert.deepEqual(saved, late);
    console.log(`ended ${seconds.toFixed(1)} s after the window closed; the late save is ${saved ? 'complete' : 'absent'}`);
  });
});
