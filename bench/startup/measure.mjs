// Runs a program until one of its start-up marks, sampling the memory of its process tree, and the
// statistics the start-up benchmarks report.
import { spawn } from 'node:child_process';
import { mkdtempSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { memory } from './process_memory.mjs';

export const settleMs = 3000;  // keeps sampling after the last mark, while the page settles
export const sampleMs = 20;

// Starts a program and collects its marks, in ms after the spawn.
export function start(command, args, prefix, env) {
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

export async function stop(program) {
  process.kill(-program.child.pid, 'SIGTERM');
  await new Promise((resolve) => program.child.once('exit', resolve));
}

export const pause = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

// Runs one program until its `last` mark (or all of a list of marks) and `settleMs` more. Returns
// the marks, the peak memory, and the memory at the end (idle).
export async function measure(command, args, prefix, last, env) {
  const lastMarks = [last].flat();
  const program = start(command, args, prefix, env);
  const peak = { rss: 0, pss: 0 };
  let idle;
  const deadline = Date.now() + 60000;
  let lastSeenAt = null;
  while (Date.now() < deadline) {
    idle = memory(program.child.pid);
    peak.rss = Math.max(peak.rss, idle.rss);
    peak.pss = Math.max(peak.pss, idle.pss);
    if (lastSeenAt === null && lastMarks.every((name) => program.marks[name] !== undefined)) lastSeenAt = Date.now();
    if (lastSeenAt !== null && Date.now() - lastSeenAt > settleMs) break;
    await pause(sampleMs);
  }
  await stop(program);
  const missing = lastMarks.filter((name) => program.marks[name] === undefined);
  if (missing.length) throw new Error(`${command} never reported "${missing.join('", "')}":\n${program.stderr.slice(-2000)}`);
  return {
    marks: program.marks, peakPssMiB: peak.pss / 1024, idlePssMiB: idle.pss / 1024, peakRssMiB: peak.rss / 1024,
    idlePssAnonMiB: idle.pssAnon / 1024, idleRssFileMiB: idle.rssFile / 1024,
  };
}

export function median(values) {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.floor(sorted.length / 2)];
}

export function mean(values) {
  return values.reduce((sum, value) => sum + value, 0) / values.length;
}

export function spread(values) {
  const average = mean(values);
  return Math.sqrt(values.reduce((sum, value) => sum + (value - average) ** 2, 0) / Math.max(1, values.length - 1));
}

// A fresh home for the programs, so that no earlier state (a database, caches) changes the start,
// and the environment that makes them report their marks. The caller removes the home.
export function benchHome() {
  const home = mkdtempSync(join(tmpdir(), 'quillmar-startup-bench-'));
  const env = { ...process.env, HOME: home, XDG_CONFIG_HOME: join(home, '.config'), XDG_CACHE_HOME: join(home, '.cache'),
    XDG_DATA_HOME: join(home, '.local/share'), QUILLMAR_REPORT_STARTUP: '1', WEBKIT_DISABLE_COMPOSITING_MODE: '1' };
  return { home, env };
}
