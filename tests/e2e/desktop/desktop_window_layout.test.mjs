// Window layouts in the real window with the real backend and window helper, under openbox with
// two desktops on an X display of the test's own (the other window tests share theirs, which must
// keep running without a window manager): the details dialog shows a stored layout's picture, Capture
// Layout records the workspace's two xterms where they are (one on each desktop), and Close
// Workspace closes them while a window of another program stays.
import { after, before, describe, it } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync, spawn } from 'node:child_process';
import { closeSync, mkdirSync, openSync, writeFileSync } from 'node:fs';
import { dirname, join } from 'node:path';
import { click, find, invokeHeadless, makeHome, pageText, quillmar, sleep, startProgram, stopProgram, waitFor } from './harness.mjs';

const windowsHelper = join(dirname(quillmar), 'quillmar-windows');

// Ends a process this test started, by its id; asked first, killed after a bound.
async function end(child) {
  if (!child || child.exitCode !== null || child.signalCode !== null) return;
  const exited = new Promise((resolve) => child.once('exit', resolve));
  child.kill('SIGTERM');
  if (await Promise.race([exited.then(() => true), sleep(5000).then(() => false)])) return;
  child.kill('SIGKILL');
  await exited;
}

function snapshot(env) {
  return JSON.parse(execFileSync(windowsHelper, ['snapshot'], { env, encoding: 'utf8', timeout: 15000 }));
}

const kStoredLayout = {
  capturedAt: '2026-12-17T09:00:00Z',
  system: 'x11',
  moveRunningWindows: true,
  monitors: [{ name: 'screen', x: 0, y: 0, width: 1600, height: 1000 }],
  desktops: [{ number: 0, name: 'one' }],
  windows: [
    {
      resourceId: 'a1', label: 'Term one', class: 'QuillmarOne', instance: 'xterm', title: 'one', monitor: 'screen',
      desktop: 0, x: 40, y: 40, width: 600, height: 400, maximized: false, fullscreen: false, minimized: false, above: false,
    },
  ],
};

describe('window layouts in the desktop window', () => {
  let home;
  let program;
  let session;
  const started = [];

  // Starts a program of this test on its display, its output in a log of the home folder.
  function startOwn(command, args) {
    const log = openSync(join(home.root, 'windows.log'), 'a');
    try {
      const child = spawn(command, args, { env: home.env, cwd: home.root, stdio: ['ignore', log, log] });
      started.push(child);
      return child;
    } finally {
      closeSync(log);
    }
  }

  const classes = () => snapshot(home.env).windows.map((w) => w.class);

  // An Xvfb on the first free display number, which it writes on the descriptor it is given;
  // it never resets, which would drop a client connecting as the last one leaves.
  async function startOwnDisplay() {
    const server = spawn('Xvfb', ['-displayfd', '3', '-screen', '0', '1600x1000x24', '-nolisten', 'tcp', '-noreset'], {
      stdio: ['ignore', 'ignore', 'ignore', 'pipe'],
    });
    started.push(server);
    let written = '';
    server.stdio[3].on('data', (chunk) => { written += chunk; });
    await waitFor('the display of the test', () => written.includes('\n'), 20000);
    home.env.DISPLAY = `:${written.trim()}`;
  }

  before(async () => {
    home = makeHome();
    const applications = join(home.env.XDG_DATA_HOME, 'applications');
    mkdirSync(applications, { recursive: true });
    const entries = ['one', 'two'].map((name) => {
      const path = join(applications, `quillmar-${name}.desktop`);
      const windowClass = `Quillmar${name[0].toUpperCase()}${name.slice(1)}`;
      writeFileSync(path, `[Desktop Entry]\nType=Application\nName=Term ${name}\nExec=xterm -class ${windowClass} -title ${name}\nStartupWMClass=${windowClass}\n`);
      return { id: name === 'one' ? 'a1' : 'a2', name: `Term ${name}`, bundleId: null, path };
    });
    invokeHeadless(home, 'save_workspace', {
      workspace: {
        id: 'tiles', name: 'Tiles', description: '', icon: 'code', accent: 'persimmon',
        createdAt: '2026-10-01T09:00:00Z', updatedAt: '2026-10-01T09:00:00Z',
        applications: entries, websites: [], folders: [], windowLayout: kStoredLayout,
      },
    });

    await startOwnDisplay();
    startOwn('openbox', []);
    await waitFor('openbox', () => { snapshot(home.env); return true; }, 30000);
    execFileSync('wmctrl', ['-n', '2'], { env: home.env });
    await waitFor('two desktops', () => snapshot(home.env).desktops.count === 2);
    startOwn('xterm', ['-class', 'QuillmarOne', '-title', 'one', '-geometry', '70x20+30+40']);
    startOwn('xterm', ['-class', 'QuillmarTwo', '-title', 'two', '-geometry', '60x15+700+300']);
    startOwn('xterm', ['-class', 'QuillmarOther', '-title', 'other']);
    await waitFor('the three xterms', () => ['QuillmarOne', 'QuillmarTwo', 'QuillmarOther'].every((c) => classes().includes(c)));
    execFileSync('wmctrl', ['-x', '-r', 'QuillmarTwo', '-t', '1'], { env: home.env });
    await waitFor('the second xterm on the second desktop', () =>
      snapshot(home.env).windows.some((w) => w.class === 'QuillmarTwo' && w.desktop === 1));

    program = await startProgram(home);
    session = program.session;
    await find(session, '.card-name', 'Tiles');
  });

  after(async () => {
    await stopProgram(program);
    for (const child of started.reverse()) await end(child);
    home?.cleanup();
  });

  const pictureName = async () =>
    (await session.run('return document.querySelector(".layout-picture")?.getAttribute("aria-label") ?? null;')).value;

  it('shows the stored layout, captures the windows where they are, and closes them', async () => {
    await click(session, 'button', 'Details for Tiles');
    await find(session, '.layout-picture');
    assert.equal(await pictureName(), 'Window layout: 1 window on 1 monitor');
    assert.ok((await pageText(session)).includes('Term one: Desktop 1 · one'));

    await click(session, 'button', 'Capture Layout');
    await waitFor('the captured layout', async () => (await pictureName()) === 'Window layout: 2 windows on 2 desktops and 1 monitor');
    const [stored] = JSON.parse(invokeHeadless(home, 'list_workspaces', {}));
    const captured = stored.windowLayout.windows.map((w) => [w.resourceId, w.class, w.desktop]);
    assert.deepEqual(captured.sort(), [['a1', 'QuillmarOne', 0], ['a2', 'QuillmarTwo', 1]]);
    assert.notEqual(stored.windowLayout.capturedAt, kStoredLayout.capturedAt);
    assert.equal(stored.updatedAt, '2026-10-01T09:00:00Z');

    await click(session, 'button', 'Close Workspace');
    await waitFor('the close report', async () => (await pageText(session)).includes('Closed: Term one, Term two'));
    await waitFor('the workspace windows gone', () => !classes().some((c) => c === 'QuillmarOne' || c === 'QuillmarTwo'));
    assert.ok(classes().includes('QuillmarOther'), 'the window of another program stays open');
  });
});
