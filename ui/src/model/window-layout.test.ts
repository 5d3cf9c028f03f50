import { describe, expect, it } from 'vitest';
import { readWindowLayout } from './window-layout';

const monitor = { name: 'screen', x: 0, y: 0, width: 1600, height: 1000 };
const window_ = {
  resourceId: 'ws-app-0',
  label: 'Terminal',
  class: 'XTerm',
  instance: 'quillmar-one',
  title: 'one',
  monitor: 'screen',
  desktop: 1,
  x: 10,
  y: 20,
  width: 800,
  height: 600,
  maximized: false,
  fullscreen: false,
  minimized: false,
  above: false,
};
const layout = {
  capturedAt: '2026-12-17T09:00:00Z',
  system: 'x11',
  moveRunningWindows: true,
  monitors: [monitor],
  desktops: [
    { number: 0, name: 'one' },
    { number: 1, name: 'two' },
  ],
  windows: [window_],
};

const withWindow = (fields: Record<string, unknown>) => ({ ...layout, windows: [{ ...window_, ...fields }] });
const withMonitor = (fields: Record<string, unknown>) => ({ ...layout, monitors: [{ ...monitor, ...fields }] });
const times = <T>(count: number, make: (i: number) => T) => Array.from({ length: count }, (_, i) => make(i));

describe('readWindowLayout', () => {
  it.each<[string, unknown]>([
    ['the layout as captured', layout],
    ['a layout from GNOME Shell', { ...layout, system: 'gnome-shell' }],
    ['no monitors', { ...layout, monitors: [] }],
    ['no windows', { ...layout, windows: [] }],
    ['no desktops', { ...layout, desktops: [] }],
    ['a window on all desktops', withWindow({ desktop: -1 })],
    ['a window left of the first monitor', withWindow({ x: -300, y: -20 })],
    ['the farthest positions and largest sizes', withWindow({ x: -32767, y: 32767, width: 65535, height: 65535 })],
    ['a capture time with an offset', { ...layout, capturedAt: '2026-12-17T10:00:00.5+01:00' }],
    [
      '100 windows, 16 monitors, 64 desktops',
      {
        ...layout,
        windows: times(100, () => window_),
        monitors: times(16, (i) => ({ ...monitor, name: `m${i}` })),
        desktops: times(64, (i) => ({ number: i, name: `d${i}` })),
      },
    ],
    ['a title of 512 bytes', withWindow({ title: 'é'.repeat(256) })],
  ])('reads %s', (_name, value) => {
    expect(readWindowLayout(value)).toBe(value);
  });

  it.each<[string, unknown]>([
    ['nothing', undefined],
    ['null', null],
    ['a list', [layout]],
    ['text', JSON.stringify(layout)],
    ['a capture time that is no date', { ...layout, capturedAt: 'yesterday' }],
    ['a capture time with a month 13', { ...layout, capturedAt: '2026-13-01T09:00:00Z' }],
    ['no system', { ...layout, system: undefined }],
    ['a system of its own', { ...layout, system: 'wayland' }],
    ['a member of its own', { ...layout, later: { anything: 1 } }],
    ['a window with a member of its own', withWindow({ extra: true })],
    ['a monitor with a member of its own', withMonitor({ primary: true })],
    ['a desktop with a member of its own', { ...layout, desktops: [{ number: 0, name: 'one', current: true }] }],
    ['the move option as text', { ...layout, moveRunningWindows: 'yes' }],
    ['no move option', { ...layout, moveRunningWindows: undefined }],
    ['17 monitors', { ...layout, monitors: times(17, () => monitor) }],
    ['101 windows', { ...layout, windows: times(101, () => window_) }],
    ['65 desktops', { ...layout, desktops: times(65, (i) => ({ number: i % 64, name: 'd' })) }],
    ['windows as an object', { ...layout, windows: { 0: window_ } }],
    ['a window that is null', { ...layout, windows: [null] }],
    ['a monitor without a width', withMonitor({ width: 0 })],
    ['a monitor with a fractional position', withMonitor({ x: 0.5 })],
    ['a monitor far off', withMonitor({ x: 1e9 })],
    ['a monitor named by a number', withMonitor({ name: 1 })],
    ['a desktop numbered 64', { ...layout, desktops: [{ number: 64, name: 'far' }] }],
    ['a desktop without a name', { ...layout, desktops: [{ number: 0 }] }],
    ['a window on desktop -2', withWindow({ desktop: -2 })],
    ['a window on desktop 64', withWindow({ desktop: 64 })],
    ['a window with a negative width', withWindow({ width: -1 })],
    ['a window without a size', withWindow({ width: 0, height: 0, minimized: true })],
    ['a window beyond the farthest position', withWindow({ x: 32768 })],
    ['a window with a size as text', withWindow({ height: '600' })],
    ['a window size that is not finite', withWindow({ width: Infinity })],
    ['a window position that is not a number', withWindow({ x: Number.NaN })],
    ['a window state as a number', withWindow({ maximized: 1 })],
    ['a window without a state', withWindow({ above: undefined })],
    ['a window label that is null', withWindow({ label: null })],
    ['a title of 513 bytes', withWindow({ title: 'é'.repeat(256) + 'e' })],
    ['a class of 513 characters', withWindow({ class: 'c'.repeat(513) })],
    ['a window without a resource', withWindow({ resourceId: undefined })],
  ])('shows %s as no layout', (_name, value) => {
    expect(readWindowLayout(value)).toBeNull();
  });
});
