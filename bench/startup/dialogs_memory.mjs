// Memory of the whole process tree (PSS) with the library on screen, and again after every page
// and dialog has been opened once, in the real window driven over WebDriver. The pages and
// dialogs load code, styles and pictures the first screen does not need; this shows what that
// costs once they have all been seen.
// Usage: QUILLMAR_BINARY=build/bin/quillmar node bench/startup/dialogs_memory.mjs [RUNS]
// (under a display and a session bus; bench/startup/run-dialogs provides both).
import { invokeHeadless, makeHome, sleep, startProgram, stopProgram, waitFor } from '../../tests/e2e/desktop/harness.mjs';
import { memory } from './process_memory.mjs';

const runs = Number(process.argv[2] ?? '3');
const settleMs = 3000;

// Each step: press the button or link with this accessible name, then wait for a dialog or
// heading of that name; or press a key on the focused element.
const tour = [
  { press: 'New Workspace', shows: 'Create Workspace' },
  { press: 'Add Applications', shows: 'Add Applications' },
  { key: 'Escape' },
  { press: 'Add Websites' },
  { press: 'Import Open Tabs', shows: 'Import Open Tabs' },
  { key: 'Escape' },
  { key: 'Escape' },
  { press: 'Detect Current Workspace', shows: 'Detect Current Workspace' },
  { key: 'Escape' },
  { key: 'k', ctrl: true, shows: 'Quick Switch' },
  { key: 'Escape' },
  { press: 'Details for Bench', shows: 'Bench' },
  { key: 'Escape' },
  { press: 'Templates', shows: 'Templates' },
  { press: 'Settings', shows: 'Settings' },
  { press: 'Workspaces', shows: 'Workspaces' },
];

const named = `const named = (el, name) => el.getAttribute('aria-label') === name || el.textContent.trim() === name ||
  el.innerText?.split('\\n')[0].trim() === name ||
  document.getElementById(el.getAttribute('aria-labelledby') ?? '')?.textContent.trim() === name;`;

async function step(session, { press, key, ctrl = false, shows }) {
  if (press) {
    await waitFor(`the button "${press}"`, async () => {
      const result = await session.run(`${named}
        const el = [...document.querySelectorAll('button, a, [role=menuitem]')].reverse().find((b) => named(b, args[0]));
        el?.click();
        return Boolean(el);`, press);
      return result.ok && result.value;
    }, 10000);
  } else {
    await session.run(`const target = document.activeElement ?? document.body;
      target.dispatchEvent(new KeyboardEvent('keydown', { key: args[0], ctrlKey: args[1], bubbles: true, cancelable: true }));
      return true;`, key, ctrl);
    await sleep(300);
  }
  if (shows) {
    await waitFor(`"${shows}" on screen`, async () => {
      const result = await session.run(`${named}
        return [...document.querySelectorAll('[role=dialog], h1, h2')].some((el) => named(el, args[0]));`, shows);
      return result.ok && result.value;
    }, 10000);
  }
}

const pssMiB = (pid) => memory(pid).pss / 1024;
const results = [];
for (let i = 0; i < runs; i++) {
  const home = makeHome();
  let program;
  try {
    invokeHeadless(home, 'save_workspace', { workspace: { id: 'bench', name: 'Bench', description: 'A workspace to open',
      icon: 'code', accent: 'persimmon', createdAt: '2026-10-01T09:00:00Z', updatedAt: '2026-10-01T09:00:00Z',
      applications: [], websites: [{ id: 'w', url: 'https://example.org/', label: '' }], folders: [] } });
    program = await startProgram(home);
    const [pid] = program.pids;
    await waitFor('the library', async () => {
      const result = await program.session.run(`return Boolean(document.querySelector('[aria-label="Launch Bench"]'));`);
      return result.ok && result.value;
    });
    await sleep(settleMs);
    const idle = pssMiB(pid);
    for (const each of tour) await step(program.session, each);
    await sleep(settleMs);
    results.push({ idle, toured: pssMiB(pid) });
  } finally {
    await stopProgram(program).catch(() => {});
    home.cleanup();
  }
}
const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];
console.log(`median of ${runs} runs, PSS of the whole process tree (program driven over WebDriver)`);
console.log(`  library on screen, idle:                ${median(results.map((r) => r.idle)).toFixed(1)} MiB`);
console.log(`  after every page and dialog once, idle: ${median(results.map((r) => r.toured)).toFixed(1)} MiB`);
