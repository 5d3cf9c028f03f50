// The live page taking the place of the remembered first screen. The shell painted the markup in
// #root before any script ran; the live page is drawn beside it, out of sight, and takes its place
// in the same task in which its first list has been drawn (or why it failed), so the next frame
// shows the live list where the markup was, with nothing between.

import { noteFirstScreenShown } from '../shell/startup-marks';

let remembered: { shown: HTMLElement; live: HTMLElement } | null = null;

/** The element to draw the live page into: `root` itself unless it holds a remembered screen. */
export function liveContainer(root: HTMLElement): HTMLElement {
  if (!root.hasAttribute('data-first-screen')) return root;
  noteFirstScreenShown();
  const live = document.createElement('div');
  live.hidden = true;
  root.after(live);
  remembered = { shown: root, live };
  return live;
}

/** Puts the live page in the remembered screen's place; nothing when there was none. */
export function takeOverFirstScreen(): void {
  if (!remembered) return;
  const { shown, live } = remembered;
  remembered = null;
  shown.remove();
  live.id = 'root';
  live.hidden = false;
}
