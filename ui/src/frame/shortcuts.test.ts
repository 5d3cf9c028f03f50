import { describe, expect, it } from 'vitest';
import { shortcutOf, switcherKeyHint } from './shortcuts';

const key = (key: string, code: string, mods: { meta?: boolean; ctrl?: boolean } = {}) => ({
  key,
  code,
  metaKey: mods.meta ?? false,
  ctrlKey: mods.ctrl ?? false,
});

describe('shortcutOf', () => {
  it.each([
    ['Command+3', key('3', 'Digit3', { meta: true }), { kind: 'workspace', position: 3 }],
    ['Control+9', key('9', 'Digit9', { ctrl: true }), { kind: 'workspace', position: 9 }],
    ['Control+Shift+3 still names 3', key('#', 'Digit3', { ctrl: true }), { kind: 'workspace', position: 3 }],
    ['Control+0 is not a shortcut', key('0', 'Digit0', { ctrl: true }), null],
    ['3 alone', key('3', 'Digit3'), null],
    ['Command+K', key('k', 'KeyK', { meta: true }), { kind: 'switcher' }],
    ['Control+Shift+K', key('K', 'KeyK', { ctrl: true }), { kind: 'switcher' }],
    ['Control+J', key('j', 'KeyJ', { ctrl: true }), null],
  ])('%s', (_description, event, expected) => {
    expect(shortcutOf(event)).toEqual(expected);
  });
});

describe('switcherKeyHint', () => {
  it.each([
    ['MacIntel', '⌘ K'],
    ['iPad', '⌘ K'],
    ['Linux x86_64', 'Ctrl K'],
    ['Win32', 'Ctrl K'],
    ['', 'Ctrl K'],
  ])('%s', (platform, hint) => {
    expect(switcherKeyHint(platform)).toBe(hint);
  });
});
