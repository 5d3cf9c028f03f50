// Start-up benchmark: where the time goes from process start to the first list on screen, and the
// memory of the whole process tree (the program and WebKit's helper processes, summed), for
// Quillmar and, in the same run, for a minimal WebKitGTK window that loads an empty page and for
// the same window serving our page (ui/dist) without a backend.
// Usage: node startup_bench.mjs QUILLMAR MINIMAL_WINDOW PAGE_FOLDER [RUNS]
import { spawn } from 'node:child_process';
import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { memory } from './process_memory.mjs';

const [quillmar, minimal, pageFolder, runsText = '5'] = process.argv.slice(2);
const runs = Number(runsText);
const settleMs = 3000;  // keeps sampling after the last mark, while the page settles
const sampleMs = 20;

// Starts a program and collects its marks, in ms after the spawn.
function start(command, args, prefix, env) {
  const spawnedAt = process.hrtime.bigint();  // CLOCK_MONOTONIC, like the programs' own marks
  const child = spawn(command, args, { env, stdio: ['ignore', 'ignore', 'pipe'], detached: true });
  const program = { child, marks: {}, stderr: '' };
  child.stderr.on('data', (data) => {
    program.stderr += data;
    for (const match of String(data).matchAll(new RegExp(`^${prefix} (.+) (\\d+)$`, 'gm'))) {
      program.marks[match[1]] ??= Number(BigInt(match[2]) - spawnedAt) / 1e6;
    }
  });
  return program;
}

async function stop(program) {
  process.kill(-program.child.pid, 'SIGTERM');
  await new Promise((resolve) => program.child.once('exit', resolve));
}

const pause = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

// Runs one program until its `last` mark and `settleMs` more. Returns the marks, the peak memory,
// and the memory at the end (idle).
async function measure(command, args, prefix, last, env) {
  const program = start(command, args, prefix, env);
  const peak = { rss: 0, pss: 0 };
  let idle = { rss: 0, pss: 0 };
  const deadline = Date.now() + 60000;
  let lastSeenAt = null;
  while (Date.now() < deadline) {
    idle = memory(program.child.pid);
    peak.rss = Math.max(peak.rss, idle.rss);
    peak.pss = Math.max(peak.pss, idle.pss);
    if (program.marks[last] !== undefined && lastSeenAt === null) lastSeenAt = Date.now();
    if (lastSeenAt !== null && Date.now() - lastSeenAt > settleMs) break;
    await pause(sampleMs);
  }
  await stop(program);
  if (program.marks[last] === undefined) throw new Error(`${command} never reported "${last}":\n${program.stderr.slice(-2000)}`);
  return { marks: program.marks, peakPssMiB: peak.pss / 1024, idlePssMiB: idle.pss / 1024, peakRssMiB: peak.rss / 1024 };
}

// A second start with a link while Quillmar runs: ms from its spawn until it has handed the link
// over and ended, `times` times in a row.
async function measureHandoff(env, times) {
  const primary = start(quillmar, [], 'quillmar-mark', env);
  const deadline = Date.now() + 60000;
  while (primary.marks['first list painted'] === undefined && Date.now() < deadline) await pause(sampleMs);
  await pause(settleMs);
  const durations = [];
  try {
    for (let i = 0; i < times; i++) {
      const spawnedAt = process.hrtime.bigint();
      const second = spawn(quillmar, [`quillmar://bench-link-${i}`], { env, stdio: 'ignore' });
      const status = await new Promise((resolve) => second.once('exit', resolve));
      if (status !== 0) throw new Error(`the second start ended with status ${status}`);
      durations.push(Number(process.hrtime.bigint() - spawnedAt) / 1e6);
    }
  } finally {
    await stop(primary);
  }
  return durations;
}

function median(values) {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.floor(sorted.length / 2)];
}

function mean(values) {
  return values.reduce((sum, value) => sum + value, 0) / values.length;
}

function spread(values) {
  const average = mean(values);
  return Math.sqrt(values.reduce((sum, value) => sum + (value - average) ** 2, 0) / Math.max(1, values.length - 1));
}

const home = mkdtempSync(join(tmpdir(), 'quillmar-startup-bench-'));
const env = { ...process.env, HOME: home, XDG_CONFIG_HOME: join(home, '.config'), XDG_CACHE_HOME: join(home, '.cache'),
  XDG_DATA_HOME: join(home, '.local/share'), QUILLMAR_REPORT_STARTUP: '1', WEBKIT_DISABLE_COMPOSITING_MODE: '1' };
const programs = [
  { name: 'Quillmar', run: () => measure(quillmar, [], 'quillmar-mark', 'first list painted', env) },
  { name: 'minimal window, empty page', run: () => measure(minimal, [], 'minimal-mark', 'load finished', env) },
  { name: 'minimal window, our page, no backend', run: () => measure(minimal, [pageFolder], 'minimal-mark', 'first list painted', env) },
];
const results = programs.map(() => []);
let handoff = [];
try {
  for (let i = 0; i < runs; i++) {
    // In turn, so that all see the same machine state.
    for (const [index, program] of programs.entries()) results[index].push(await program.run());
  }
  handoff = await measureHandoff(env, runs);
} finally {
  rmSync(home, { recursive: true, force: true });
}

const number = (value, digits = 0) => value.toFixed(digits).padStart(8);
console.log(`${runs} runs; ms after the process was spawned: median, mean ± standard deviation`);
for (const [index, program] of programs.entries()) {
  const list = results[index];
  console.log(`\n${program.name}`);
  const names = Object.keys(list[0].marks).sort((a, b) => list[0].marks[a] - list[0].marks[b]);
  for (const name of names) {
    const values = list.map((r) => r.marks[name]).filter((value) => value !== undefined);
    console.log(`  ${name.padEnd(36)} ${number(median(values))} ms  ${number(mean(values))} ± ${spread(values).toFixed(0)}`);
  }
  for (const [key, label] of [['peakPssMiB', 'PSS, peak'], ['idlePssMiB', 'PSS, idle after start'], ['peakRssMiB', 'RSS, peak']]) {
    const values = list.map((r) => r[key]);
    console.log(`  ${label.padEnd(36)} ${number(median(values), 1)} MiB ${number(mean(values), 1)} ± ${spread(values).toFixed(1)}`);
  }
}
console.log(`\nSecond start with a link, handed to the running Quillmar: ${median(handoff).toFixed(0)} ms median, ` +
  `${mean(handoff).toFixed(0)} ± ${spread(handoff).toFixed(0)} ms (spawn until it ended, ${handoff.length} times)`);
