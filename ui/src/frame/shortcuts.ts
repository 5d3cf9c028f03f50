// Global keyboard shortcuts: Command or Control with 1–9 opens a workspace's details, with K
// toggles Quick Switch. Shift and Option are not examined, so the physical key decides.

export type Shortcut = { kind: 'workspace'; position: number } | { kind: 'switcher' };

export interface KeyLike {
  key: string;
  code: string;
  metaKey: boolean;
  ctrlKey: boolean;
}

export function shortcutOf(event: KeyLike): Shortcut | null {
  if (!event.metaKey && !event.ctrlKey) return null;
  const digit = /^Digit([1-9])$/.exec(event.code)?.[1] ?? (/^[1-9]$/.test(event.key) ? event.key : null);
  if (digit) return { kind: 'workspace', position: Number(digit) };
  if (event.code === 'KeyK' || event.key.toLowerCase() === 'k') return { kind: 'switcher' };
  return null;
}

/** The Quick Switch key as it is written on the keyboard of the system the page runs on. */
export function switcherKeyHint(platform: string): string {
  return /^(mac|iphone|ipad|ipod)/i.test(platform) ? '⌘ K' : 'Ctrl K';
}
