// Start-up benchmark: where the time goes from process start to the first list on screen, and the
// memory of the whole process tree (the program and WebKit's helper processes, summed), for
// Quillmar and, in the same run, for a minimal WebKitGTK window that loads an empty page and for
// the same window serving our page (ui/dist) without a backend.
// Usage: node startup_bench.mjs QUILLMAR MINIMAL_WINDOW PAGE_FOLDER [RUNS]
import { spawn } from 'node:child_process';
import { rmSync } from 'node:fs';
import { benchHome, mean, measure, median, pause, sampleMs, settleMs, spread, start, stop } from './measure.mjs';

const [quillmar, minimal, pageFolder, runsText = '5'] = process.argv.slice(2);
const runs = Number(runsText);

// A second start with a link while Quillmar runs: ms from its spawn until it has handed the link
// over and ended, `times` times in a row.
async function measureHandoff(env, times) {
  const primary = start(quillmar, [], 'quillmar-mark', env);
  const deadline = Date.now() + 60000;
  while (primary.marks['live list painted'] === undefined && Date.now() < deadline) await pause(sampleMs);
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

const { home, env } = benchHome();
// Quillmar runs until its live page has painted the list (the first list on screen may be the
// remembered first screen before that), and settles after it.
const quillmarMarks = ['first list painted', 'live list painted'];
const programs = [
  { name: 'Quillmar', run: () => measure(quillmar, [], 'quillmar-mark', quillmarMarks, env) },
  { name: 'minimal window, empty page', run: () => measure(minimal, [], 'minimal-mark', 'load finished', env) },
  { name: 'minimal window, our page, no backend', run: () => measure(minimal, [pageFolder], 'minimal-mark', 'first list painted', env) },
];
const results = programs.map(() => []);
let handoff = [];
try {
  // Every start but the very first finds the first screen the previous one remembered: one start
  // that is not counted leaves it, as it does for the user.
  await measure(quillmar, [], 'quillmar-mark', quillmarMarks, env);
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
  for (const [key, label] of [['peakPssMiB', 'PSS, peak'], ['idlePssMiB', 'PSS, idle after start'],
    ['idlePssAnonMiB', '  of it anonymous'], ['idleRssFileMiB', 'RSS of files, idle'], ['peakRssMiB', 'RSS, peak']]) {
    const values = list.map((r) => r[key]);
    console.log(`  ${label.padEnd(36)} ${number(median(values), 1)} MiB ${number(mean(values), 1)} ± ${spread(values).toFixed(1)}`);
  }
}
console.log(`\nSecond start with a link, handed to the running Quillmar: ${median(handoff).toFixed(0)} ms median, ` +
  `${mean(handoff).toFixed(0)} ± ${spread(handoff).toFixed(0)} ms (spawn until it ended, ${handoff.length} times)`);
