// The words for a layout: the names of its windows and desktops, one line per window for the list
// beside the picture, and the picture's short description.

import { ALL_DESKTOPS } from '../model/window-layout';
import type { LayoutWindow, WindowLayout } from '../model/window-layout';

export function windowName(window: LayoutWindow): string {
  return window.label.trim() || window.title.trim() || window.class.trim() || 'Window';
}

/** "Desktop 2 · Mail"; the name is left out when it only repeats the number. */
export function desktopName(layout: WindowLayout, desktop: number): string {
  if (desktop === ALL_DESKTOPS) return 'All desktops';
  const numbered = `Desktop ${desktop + 1}`;
  const name = layout.desktops.find((d) => d.number === desktop)?.name.trim() ?? '';
  return name === '' || name.toLowerCase() === numbered.toLowerCase() ? numbered : `${numbered} · ${name}`;
}

const STATES: [keyof LayoutWindow, string][] = [
  ['maximized', 'maximized'],
  ['fullscreen', 'full screen'],
  ['minimized', 'minimized'],
  ['above', 'kept above'],
];

/** "Terminal: Desktop 2 · Mail, on DP-1, maximized"; the monitor only when there are several. */
export function windowLine(layout: WindowLayout, window: LayoutWindow): string {
  const parts = [desktopName(layout, window.desktop)];
  if (layout.monitors.length > 1) parts.push(`on ${window.monitor}`);
  for (const [state, word] of STATES) if (window[state] === true) parts.push(word);
  return `${windowName(window)}: ${parts.join(', ')}`;
}

const counted = (count: number, one: string, many: string) => `${count} ${count === 1 ? one : many}`;

/** "3 windows on 2 desktops and 1 monitor" */
export function layoutSummary(layout: WindowLayout): string {
  const desktops = new Set(layout.windows.map((w) => w.desktop).filter((d) => d !== ALL_DESKTOPS)).size;
  const windows = counted(layout.windows.length, 'window', 'windows');
  const monitors = counted(layout.monitors.length, 'monitor', 'monitors');
  return desktops > 1 ? `${windows} on ${counted(desktops, 'desktop', 'desktops')} and ${monitors}` : `${windows} on ${monitors}`;
}
