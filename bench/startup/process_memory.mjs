// Memory of a process tree: the program and WebKit's helper processes, summed.
import { readFileSync } from 'node:fs';
import { childrenOf } from '../../tests/e2e/desktop/process_children.mjs';

// Walks only the tree: sampled every few milliseconds during the start it measures, it must not
// read every process on the machine.
function tree(root) {
  const all = [];
  const stack = [root];
  while (stack.length) {
    const pid = stack.pop();
    all.push(pid);
    stack.push(...childrenOf(pid));
  }
  return all;
}

// Resident and proportional set sizes of the tree, in KiB. PSS shares libraries fairly between
// the processes, so its sum does not count a shared page twice; but its file-backed part shrinks
// while other programs map the same libraries (another WebKit program on the machine), so the
// anonymous part (`pssAnon`: heaps, JIT code, shared memory) and the resident pages that are not
// anonymous (`rssFile`: mostly library code and data) are reported too; other programs change neither.
export function memory(root) {
  const total = { rss: 0, pss: 0, pssAnon: 0, rssFile: 0 };
  for (const pid of tree(root)) {
    try {
      const rollup = readFileSync(`/proc/${pid}/smaps_rollup`, 'utf8');
      const field = (name) => Number(new RegExp(`^${name}:\\s+(\\d+)`, 'm').exec(rollup)?.[1] ?? 0);
      total.rss += field('Rss');
      total.pss += field('Pss');
      total.pssAnon += field('Pss_Anon') + field('Pss_Shmem');
      total.rssFile += field('Rss') - field('Anonymous');
    } catch {}
  }
  return total;
}
