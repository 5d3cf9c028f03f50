// Drives the real Quillmar program for the desktop end-to-end tests: a fresh home folder per
// test file, WebKitWebDriver sessions on the program started with --automation, and helpers to
// run scripts in the page. Every wait is bounded, and every process a test starts is gone when it
// stops: the driver's output goes to a file, so no process that inherits it can hold the test.
import { spawn, spawnSync, execFileSync, execSync } from 'node:child_process';
import { closeSync, existsSync, mkdtempSync, mkdirSync, openSync, readFileSync, readdirSync, writeFileSync, rmSync } from 'node:fs';
import { createServer } from 'node:net';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { childrenOf } from './process_children.mjs';

export const quillmar = process.env.QUILLMAR_BINARY;
if (!quillmar) throw new Error('QUILLMAR_BINARY is not set');

export function sleep(ms) {
  return new Promise((resolve) => setTimeout(resolve, ms));
}

// Runs shell `steps` against the open GTK panel titled `title` (its window is $W) on this test's
// display, through xdotool.
export function answerPanel(env, title, steps) {
  execSync(`W=$(xdotool search --sync --onlyvisible --name '^${title}$' | head -n 1); sleep 0.5; ${steps}`, {
    env,
    shell: '/bin/sh',
    timeout: 30000,
  });
}

// Panel steps that type `path` into the location field and press the panel's accept button
// (the lower right one).
export function choosePathSteps(path) {
  return (
    `xdotool windowfocus --sync $W key ctrl+l sleep 0.5 type --delay 20 '${path}'; sleep 0.7; ` +
    'eval $(xdotool getwindowgeometry --shell $W); xdotool mousemove --window $W $((WIDTH - 65)) $((HEIGHT - 24)) click 1'
  );
}

export async function waitFor(description, check, timeoutMs = 20000, intervalMs = 100) {
  const deadline = Date.now() + timeoutMs;
  let last;
  while (Date.now() < deadline) {
    try {
      last = await check();
      if (last) return last;
    } catch (error) {
      last = error;
    }
    await sleep(intervalMs);
  }
  throw new Error(`timed out waiting for ${description} (last: ${last})`);
}

function freePort() {
  return new Promise((resolve, reject) => {
    const server = createServer();
    server.listen(0, '127.0.0.1', () => {
      const { port } = server.address();
      server.close(() => resolve(port));
    });
    server.on('error', reject);
  });
}

// A home folder with its own XDG folders, removed by cleanup().
export function makeHome() {
  const root = mkdtempSync(join(tmpdir(), 'quillmar-desktop-'));
  const env = {
    ...process.env,
    HOME: root,
    XDG_CONFIG_HOME: join(root, '.config'),
    XDG_DATA_HOME: join(root, '.local/share'),
    XDG_CACHE_HOME: join(root, '.cache'),
    WEBKIT_DISABLE_COMPOSITING_MODE: '1',
  };
  for (const dir of [env.XDG_CONFIG_HOME, env.XDG_DATA_HOME, env.XDG_CACHE_HOME]) mkdirSync(dir, { recursive: true });
  // GTK's open panel starts in the working folder (the home folder) rather than on Recent files.
  env.GSETTINGS_BACKEND = 'keyfile';
  mkdirSync(join(env.XDG_CONFIG_HOME, 'glib-2.0/settings'), { recursive: true });
  writeFileSync(join(env.XDG_CONFIG_HOME, 'glib-2.0/settings/keyfile'),
    "[org/gtk/settings/file-chooser]\nstartup-mode='cwd'\n");
  return { root, env, cleanup: () => removeHome(root) };
}

// Processes started with the home folder `root`: the program's web and network processes (which
// may still write the page's data for a moment after the program has quit) and what it launched.
function processesOf(root) {
  const pids = [];
  for (const entry of readdirSync('/proc')) {
    if (!/^\d+$/.test(entry)) continue;
    try {
      if (readFileSync(`/proc/${entry}/environ`, 'latin1').split('\0').includes(`HOME=${root}`)) pids.push(Number(entry));
    } catch {
      // Gone already, or not ours to read.
    }
  }
  return pids;
}

function pause(ms) {
  Atomics.wait(new Int32Array(new SharedArrayBuffer(4)), 0, 0, ms);
}

// Removes the home folder once nothing started with it runs any more (what still runs after a
// bound is killed), so that no late writer races the removal.
function removeHome(root) {
  const deadline = Date.now() + 20000;
  for (let left = processesOf(root); left.length > 0; left = processesOf(root)) {
    if (Date.now() > deadline) {
      for (const pid of left) kill(pid, 'SIGKILL');
      pause(500);
      break;
    }
    pause(100);
  }
  rmSync(root, { recursive: true, force: true });
}

// Makes `scheme` addresses open with a script that appends each address to `logFile`: a stand-in
// for the user's browser that the system opener finds through the ordinary XDG lookup.
export function installFakeHandler(home, schemes, logFile) {
  const apps = join(home.env.XDG_DATA_HOME, 'applications');
  mkdirSync(apps, { recursive: true });
  const script = join(home.root, 'fake-browser.sh');
  writeFileSync(script, `#!/bin/sh\nprintf '%s\\n' "$1" >> '${logFile}'\n`, { mode: 0o755 });
  writeFileSync(
    join(apps, 'fake-browser.desktop'),
    `[Desktop Entry]\nType=Application\nName=Fake Browser\nExec=${script} %u\n` +
      `MimeType=${schemes.map((s) => `x-scheme-handler/${s};`).join('')}\nNoDisplay=true\n`,
  );
  writeFileSync(
    join(home.env.XDG_CONFIG_HOME, 'mimeapps.list'),
    `[Default Applications]\n${schemes.map((s) => `x-scheme-handler/${s}=fake-browser.desktop`).join('\n')}\n`,
  );
}

export function invokeHeadless(home, command, args) {
  return execFileSync(quillmar, ['invoke', command, JSON.stringify(args)], { env: home.env, encoding: 'utf8' });
}

// Whether `pid` has ended: gone, or a zombie not yet reaped by its parent.
function ended(pid) {
  try {
    const stat = readFileSync(`/proc/${pid}/stat`, 'utf8');
    return stat.slice(stat.lastIndexOf(')') + 2).startsWith('Z');
  } catch {
    return true;
  }
}

async function waitForEnd(pid, timeoutMs) {
  const deadline = Date.now() + timeoutMs;
  while (!ended(pid)) {
    if (Date.now() >= deadline) return false;
    await sleep(100);
  }
  return true;
}

function kill(pid, signal) {
  try {
    process.kill(pid, signal);
  } catch {
    // already gone
  }
}

export class Driver {
  static async start(home) {
    const port = await freePort();
    const log = join(home.root, `webdriver-${port}.log`);
    const logFd = openSync(log, 'a');
    let child;
    try {
      child = spawn('WebKitWebDriver', [`--port=${port}`], { env: home.env, cwd: home.root, stdio: ['ignore', logFd, logFd] });
    } finally {
      closeSync(logFd);
    }
    const driver = new Driver(port, child, log);
    try {
      await waitFor('WebKitWebDriver', async () => (await fetch(`${driver.base}/status`)).ok, 15000);
    } catch (error) {
      await driver.stop();
      throw error;
    }
    return driver;
  }

  constructor(port, child, log) {
    this.base = `http://127.0.0.1:${port}`;
    this.child = child;
    this.log = log;
  }

  get output() {
    return existsSync(this.log) ? readFileSync(this.log, 'utf8') : '';
  }

  // The programs the driver has started for its sessions.
  programs() {
    return childrenOf(this.child.pid);
  }

  async request(method, path, body, timeoutMs = 60000) {
    const response = await fetch(`${this.base}${path}`, {
      method,
      headers: { 'content-type': 'application/json' },
      body: body === undefined ? undefined : JSON.stringify(body),
      signal: AbortSignal.timeout(timeoutMs),
    });
    const json = await response.json();
    if (!response.ok) throw new Error(`${method} ${path}: ${JSON.stringify(json.value)}`);
    return json.value;
  }

  async newSession(args = [], binary = quillmar) {
    const value = await this.request('POST', '/session', {
      capabilities: {
        alwaysMatch: {
          browserName: 'quillmar',
          'webkitgtk:browserOptions': { binary, args: ['--automation', ...args] },
        },
      },
    });
    return new Session(this, value.sessionId);
  }

  // Ends the driver: asked first, killed after a bound.
  async stop() {
    if (this.child.exitCode !== null || this.child.signalCode !== null) return;
    const exited = new Promise((resolve) => this.child.once('exit', resolve));
    this.child.kill('SIGTERM');
    if (await Promise.race([exited.then(() => true), sleep(10000).then(() => false)])) return;
    this.child.kill('SIGKILL');
    await exited;
  }
}

// Starts WebKitWebDriver and Quillmar under it (with `args` after --automation; `binary` in place
// of the built program) and waits until the page has loaded its workspace list. Stop it with
// stopProgram.
export async function startProgram(home, args = [], binary = quillmar) {
  const driver = await Driver.start(home);
  let session;
  try {
    session = await driver.newSession(args, binary);
    await session.pageReady();
    return { driver, session, pids: driver.programs() };
  } catch (error) {
    const output = driver.output.slice(-4000);
    await stopProgram({ driver, session, pids: driver.programs() }).catch(() => {});
    error.message += `\nWebKitWebDriver's output:\n${output}`;
    throw error;
  }
}

// How long the program may take to quit once its session has ended.
const kProgramExitMs = 30000;

// Ends the session and the driver, then waits for the program, which must quit by itself once
// its session has ended; one still running after the bound is killed and reported.
export async function stopProgram(program) {
  if (!program) return;
  const pids = [...new Set([...(program.pids ?? []), ...program.driver.programs()])];
  await program.session?.close();
  await program.driver.stop();
  const outlived = [];
  for (const pid of pids) {
    if (await waitForEnd(pid, kProgramExitMs)) continue;
    outlived.push(pid);
    kill(pid, 'SIGKILL');
    await waitForEnd(pid, 5000);
  }
  if (outlived.length > 0) {
    throw new Error(`the program (pid ${outlived.join(', ')}) outlived its automation session and was killed`);
  }
}

const kElement = 'element-6066-11e4-a52e-4f735466cecf';

// Waits for the element that the page script `body` returns (null while there is none; the page's
// arguments are in `args`) to be settled, with nothing moving it (a dialog sliding in), and returns
// its WebDriver id: the page marks it so that WebDriver's own lookup finds it. A click aimed at a
// moving element can land beside it once the movement ends.
export async function locate(session, description, body, ...args) {
  await waitFor(description, async () => {
    const result = await session.run(
      `document.querySelectorAll('[data-e2e-target]').forEach((el) => el.removeAttribute('data-e2e-target'));
       const el = await (async () => { ${body} })();
       for (let node = el; node; node = node.parentElement) {
         if (node.getAnimations().some((animation) => animation.playState === 'running')) return false;
       }
       el?.setAttribute('data-e2e-target', '');
       return Boolean(el);`,
      ...args,
    );
    return result.ok && result.value;
  });
  const found = await session.driver.request('POST', `${session.path}/element`, { using: 'css selector', value: '[data-e2e-target]' });
  if (!found?.[kElement]) throw new Error(`no element: ${JSON.stringify(found)}`);
  return found[kElement];
}

// The first element matching `css` whose text (or accessible name) is `text`, when given.
export function find(session, css, text) {
  return locate(
    session,
    `${css} ${text ?? ''}`,
    `const [css, text] = args;
     return [...document.querySelectorAll(css)].find((el) =>
       text === null || el.textContent.trim() === text || el.getAttribute('aria-label') === text);`,
    css,
    text ?? null,
  );
}

// Clicks, as the user would with the pointer, the element that `find` finds.
export async function click(session, css, text) {
  const id = await find(session, css, text);
  await session.driver.request('POST', `${session.path}/element/${id}/click`, {});
}

// Types `text` into the element that `find(session, css, label)` finds.
export async function type(session, css, text, label) {
  const id = await find(session, css, label);
  await session.driver.request('POST', `${session.path}/element/${id}/value`, { text });
}

// A share link carrying `workspace`, as the browser's handoff dialog writes it.
export function shareLink(workspace) {
  return `quillmar://launch-workspace?v=1&data=${Buffer.from(JSON.stringify(workspace)).toString('base64url')}`;
}

// Hands `workspace` to the running program as a share link from a second start, as a browser
// would, and waits until the page shows it for review.
export async function receiveForReview(home, session, workspace) {
  const second = spawnSync(quillmar, [shareLink(workspace)], { env: home.env, encoding: 'utf8', timeout: 30000 });
  if (second.status !== 0) throw new Error(`the second start failed: ${second.stderr}`);
  await waitFor('the review', async () =>
    (await pageText(session)).includes('Workspace received from the browser. Review these resources before launching.'),
  );
}

export async function pageText(session) {
  return (await session.run('return document.body.innerText;')).value;
}

export class Session {
  constructor(driver, id) {
    this.driver = driver;
    this.path = `/session/${id}`;
  }

  // Runs `body` (an async function body) in the page and returns what it resolves to.
  async run(body, ...args) {
    const script = `const done = arguments[arguments.length - 1];
      (async (...args) => { ${body} })(...Array.prototype.slice.call(arguments, 0, -1))
        .then((value) => done({ ok: true, value }), (error) => done({ ok: false, error }));`;
    return this.driver.request('POST', `${this.path}/execute/async`, { script, args });
  }

  // Clicks the first element matching the CSS `selector` as the user would, with the pointer.
  async click(selector) {
    const element = await this.driver.request('POST', `${this.path}/element`, { using: 'css selector', value: selector });
    const [id] = Object.values(element);
    await this.driver.request('POST', `${this.path}/element/${id}/click`, {});
  }

  async url() {
    return this.driver.request('GET', `${this.path}/url`);
  }

  // Resolves once the page has its bridge and has asked for its workspace list. A remembered
  // first screen is painted before the page's script runs: its buttons do nothing until the page
  // has taken it over (the root loses its data-first-screen mark).
  async pageReady() {
    await waitFor('the page with its shell marker', async () => {
      const result = await this.run(
        'return typeof window.__QUILLMAR__ === "object" && document.readyState === "complete" && ' +
          '!document.querySelector("#root[data-first-screen]");',
      );
      return result.ok && result.value === true;
    });
  }

  async close() {
    await this.driver.request('DELETE', this.path, undefined, 20000).catch(() => {});
  }
}
