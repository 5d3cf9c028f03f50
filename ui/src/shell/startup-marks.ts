// Start-up marks. The desktop shell listens for them only while it reports its start-up (for the
// start-up benchmark) or waits for the first list (`--screenshot`); otherwise there is no listener
// and a mark does nothing.

import { afterNextPaint } from '../lib/after-paint';

type StartupMark = 'script evaluated' | 'first list painted';

interface MarkListener {
  postMessage(name: StartupMark): void;
}

function listener(): MarkListener | undefined {
  const webkit = (window as { webkit?: { messageHandlers?: Record<string, MarkListener | undefined> } }).webkit;
  return webkit?.messageHandlers?.quillmarStartupMark;
}

export function markStartup(name: StartupMark): void {
  listener()?.postMessage(name);
}

let listPainted = false;

/** Marks the first paint after the first list, or the failure to load it, arrived. */
export function markFirstListPainted(): void {
  if (listPainted) return;
  listPainted = true;
  if (!listener()) return;
  afterNextPaint(() => markStartup('first list painted'));
}
