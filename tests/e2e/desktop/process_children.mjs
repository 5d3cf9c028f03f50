// The processes a process has started, from the kernel's per-thread children lists.
import { readFileSync, readdirSync } from 'node:fs';

export function childrenOf(pid) {
  const children = [];
  try {
    for (const task of readdirSync(`/proc/${pid}/task`)) {
      const listed = readFileSync(`/proc/${pid}/task/${task}/children`, 'utf8').trim();
      if (listed) children.push(...listed.split(/\s+/).map(Number));
    }
  } catch {
    // the process has ended
  }
  return children;
}
