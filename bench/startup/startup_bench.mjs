// Start-up benchmark: time from process start to the page's first call into the backend, and the
// peak memory of the whole process tree (the program and WebKit's helper processes, summed), for
// Quillmar and, in the same run, for a minimal WebKitGTK window that loads an empty page.
// Usage: node startup_bench.mjs QUILLMAR MINIMAL_WINDOW [RUNS]
import { spawn } from 'node:child_process';
import { mkdtempSync, readFileSync, readdirSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';

const [quillmar, minimal, runsText = '5'] = process.argv.slice(2);
const runs = Number(runsText);
const settleMs = 3000;  // keeps sampling after the first call, while the page finishes loading
const sampleMs = 20;

function children() {
  const map = new Map();
  for (const name of readdirSync('/proc')) {
    if (!/^\d+$/.test(name)) continue;
    try {
      const stat = readFileSync(`/proc/${name}/stat`, 'utf8');
      const ppid = Number(stat.slice(stat.lastIndexOf(')') + 2).split(' ')[1]);
      if (!map.has(ppid)) map.set(ppid, []);
      map.get(ppid).push(Number(name));
    } catch {}
  }
  return map;
}

function tree(root) {
  const map = children();
  const all = [];
  const stack = [root];
  while (stack.length) {
    const pid = stack.pop();
    all.push(pid);
    stack.push(...(map.get(pid) ?? []));
  }
  return all;
}

// Resident and proportional set sizes of the tree, in KiB. PSS shares libraries fairly between
// the processes, so its sum does not count a shared page twice.
function memory(root) {
  let rss = 0;
  let pss = 0;
  for (const pid of tree(root)) {
    try {
      const rollup = readFileSync(`/proc/${pid}/smaps_rollup`, 'utf8');
      rss += Number(/^Rss:\s+(\d+)/m.exec(rollup)?.[1] ?? 0);
      pss += Number(/^Pss:\s+(\d+)/m.exec(rollup)?.[1] ?? 0);
    } catch {}
  }
  return { rss, pss };
}

async function measure(command, args, marker, env) {
  const start = process.hrtime.bigint();  // CLOCK_MONOTONIC, like the programs' own stamps
  const child = spawn(command, args, { env, stdio: ['ignore', 'ignore', 'pipe'], detached: true });
  let stderr = '';
  let readyAt = null;
  child.stderr.on('data', (data) => {
    stderr += data;
    const match = new RegExp(`${marker} (\\d+)`).exec(stderr);
    if (match && readyAt === null) readyAt = BigInt(match[1]);
  });
  const peak = { rss: 0, pss: 0 };
  const deadline = Date.now() + 60000;
  let readySeenAt = null;
  while (Date.now() < deadline) {
    const now = memory(child.pid);
    peak.rss = Math.max(peak.rss, now.rss);
    peak.pss = Math.max(peak.pss, now.pss);
    if (readyAt !== null && readySeenAt === null) readySeenAt = Date.now();
    if (readySeenAt !== null && Date.now() - readySeenAt > settleMs) break;
    await new Promise((resolve) => setTimeout(resolve, sampleMs));
  }
  process.kill(-child.pid, 'SIGTERM');
  await new Promise((resolve) => child.once('exit', resolve));
  if (readyAt === null) throw new Error(`${command} never reported "${marker}":\n${stderr.slice(-2000)}`);
  return { ms: Number(readyAt - start) / 1e6, rssMiB: peak.rss / 1024, pssMiB: peak.pss / 1024 };
}

function median(values) {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.floor(sorted.length / 2)];
}

const home = mkdtempSync(join(tmpdir(), 'quillmar-startup-bench-'));
const env = { ...process.env, HOME: home, XDG_CONFIG_HOME: join(home, '.config'), XDG_CACHE_HOME: join(home, '.cache'),
  QUILLMAR_REPORT_FIRST_CALL: '1', WEBKIT_DISABLE_COMPOSITING_MODE: '1' };
const results = { quillmar: [], minimal: [] };
try {
  for (let i = 0; i < runs; i++) {
    // Alternate, so that both see the same machine state.
    results.quillmar.push(await measure(quillmar, [], 'quillmar-first-call-monotonic-ns', env));
    results.minimal.push(await measure(minimal, [], 'minimal-loaded-monotonic-ns', env));
  }
} finally {
  rmSync(home, { recursive: true, force: true });
}

const row = (name, label, list) =>
  `${name.padEnd(44)} ${median(list.map((r) => r.ms)).toFixed(0).padStart(8)} ms` +
  `  ${median(list.map((r) => r.pssMiB)).toFixed(1).padStart(8)} MiB PSS  ${median(list.map((r) => r.rssMiB)).toFixed(1).padStart(8)} MiB RSS   (${label})`;
console.log(`median of ${runs} runs; memory is the peak of the whole process tree, summed`);
console.log(row('Quillmar: start → page\'s first call', 'first call', results.quillmar));
console.log(row('minimal WebKitGTK window: start → empty page', 'load finished', results.minimal));
