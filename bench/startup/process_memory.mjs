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
// the processes, so its sum does not count a shared page twice.
export function memory(root) {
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
