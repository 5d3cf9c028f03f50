// Start-up marks. The desktop shell listens for them only while it reports its start-up (for the
// start-up benchmark) or waits for the first list (`--screenshot`); otherwise there is no listener
// and a mark does nothing.

import { afterNextPaint } from '../lib/after-paint';

type StartupMark = 'script evaluated' | 'first list painted' | 'live list painted';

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
let firstScreenShown = false;

/** The remembered first screen was on screen before this script ran, and has marked its paint. */
export function noteFirstScreenShown(): void {
  firstScreenShown = true;
}

/**
 * Marks the first paint after the first list, or the failure to load it, arrived: the live list,
 * and the first list on screen unless the remembered first screen was that.
 */
export function markFirstListPainted(): void {
  if (listPainted) return;
  listPainted = true;
  if (!listener()) return;
  afterNextPaint(() => {
    if (!firstScreenShown) markStartup('first list painted');
    markStartup('live list painted');
  });
}
