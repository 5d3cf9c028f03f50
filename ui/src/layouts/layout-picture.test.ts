import { describe, expect, it } from 'vitest';
import type { LayoutWindow, WindowLayout } from '../model/window-layout';
import type { PictureWindow } from './layout-picture';
import { CAPTION_HEIGHT, ROW_BOX, ROW_GAP, SMALLEST_WINDOW, fittedLabel, layoutPicture } from './layout-picture';
import { layoutSummary, windowLine } from './layout-texts';

const screen = { name: 'screen', x: 0, y: 0, width: 1600, height: 1000 };

function window_(label: string, desktop: number, place: Partial<LayoutWindow> = {}): LayoutWindow {
  return {
    resourceId: label,
    label,
    class: 'XTerm',
    instance: label,
    title: label,
    monitor: 'screen',
    desktop,
    x: 0,
    y: 0,
    width: 800,
    height: 500,
    maximized: false,
    fullscreen: false,
    minimized: false,
    above: false,
    ...place,
  };
}

function layout(windows: LayoutWindow[], monitors = [screen]): WindowLayout {
  return {
    capturedAt: '2026-12-17T09:00:00Z',
    system: 'x11',
    moveRunningWindows: true,
    monitors,
    desktops: [
      { number: 0, name: 'one' },
      { number: 1, name: 'Desktop 2' },
    ],
    windows,
  };
}

describe('layoutPicture', () => {
  it('scales one monitor to the row box and keeps windows in stacking order', () => {
    const picture = layoutPicture(layout([window_('Terminal', 0, { x: 800, y: 500 }), window_('Editor', 0, { x: 80, y: 100 })]))!;
    // 1600 × 1000 fits 320 wide before 160 high: scale 0.16.
    expect(picture).toMatchObject({ width: 256, height: 160 });
    expect(picture.rows).toHaveLength(1);
    expect(picture.rows[0].caption).toBeNull();
    expect(picture.rows[0].monitors).toEqual([{ name: 'screen', x: 0, y: 0, width: 256, height: 160 }]);
    expect(picture.rows[0].windows.map(({ index, x, y, width, height }) => [index, x, y, width, height])).toEqual([
      [0, 128, 80, 128, 80],
      [1, 12.8, 16, 128, 80],
    ]);
  });

  it('puts two monitors side by side, the second lower, in one frame of the bounding box', () => {
    const second = { name: 'HDMI-1', x: 1600, y: 200, width: 1600, height: 1000 };
    const picture = layoutPicture(layout([window_('Terminal', 0, { x: 1700, y: 300 })], [screen, second]))!;
    // 3200 × 1200: scale 0.1.
    expect(picture).toMatchObject({ width: 320, height: 120 });
    expect(picture.rows[0].monitors[1]).toEqual({ name: 'HDMI-1', x: 160, y: 20, width: 160, height: 100 });
    expect(picture.rows[0].windows[0]).toMatchObject({ x: 170, y: 30, width: 80, height: 50 });
  });

  it('gives each desktop a captioned row and shows windows on all desktops in every row', () => {
    const picture = layoutPicture(
      layout([
        window_('Mail', 1),
        window_('Clock', -1, { above: true }),
        window_('Terminal', 0, { maximized: true, width: 1600, height: 1000 }),
      ]),
    )!;
    expect(picture.rows.map((row) => row.caption)).toEqual(['Desktop 1 · one', 'Desktop 2']);
    expect(picture.rows.map((row) => row.windows.map((w) => w.text))).toEqual([
      ['Clock', 'Terminal'],
      ['Mail', 'Clock'],
    ]);
    expect(picture.rows[1].captionY).toBe(CAPTION_HEIGHT + 160 + ROW_GAP);
    expect(picture.rows[1].monitors[0].y).toBe(2 * CAPTION_HEIGHT + 160 + ROW_GAP);
    expect(picture.height).toBe(2 * (CAPTION_HEIGHT + 160) + ROW_GAP);
    expect(picture.rows[0].windows[0].onAllDesktops).toBe(true);
  });

  it.each<[string, Partial<LayoutWindow>, Partial<PictureWindow>]>([
    ['left of the monitors', { x: -400, y: 100 }, { x: 0, y: 16, width: 128, height: 80 }],
    ['past the bottom right', { x: 1500, y: 900 }, { x: 128, y: 80, width: 128, height: 80 }],
    ['larger than the monitors', { x: -10, y: -10, width: 5000, height: 4000 }, { x: 0, y: 0, width: 256, height: 160 }],
    [
      'minimised without a size',
      { x: 400, y: 400, width: 0, height: 0, minimized: true },
      { x: 64, y: 64, width: SMALLEST_WINDOW, height: SMALLEST_WINDOW, text: null, minimized: true },
    ],
  ])('draws a window %s inside the frame', (_name, place, box) => {
    const [drawn] = layoutPicture(layout([window_('Terminal', 0, place)]))!.rows[0].windows;
    expect(drawn).toMatchObject(box);
  });

  it('frames the windows when no monitor was recorded, and draws nothing without either', () => {
    const picture = layoutPicture(layout([window_('Terminal', 0, { x: 100, y: 100, width: 800, height: 400 })], []))!;
    expect(picture).toMatchObject({ width: 320, height: 160 });
    expect(picture.rows[0].windows[0]).toMatchObject({ x: 0, y: 0, width: 320, height: 160 });
    expect(layoutPicture(layout([], []))).toBeNull();
  });

  it('fits a very tall monitor to the row height', () => {
    const picture = layoutPicture(layout([], [{ name: 'portrait', x: 0, y: 0, width: 1000, height: 4000 }]))!;
    expect(picture).toMatchObject({ width: 40, height: ROW_BOX.height });
    expect(picture.rows[0].windows).toEqual([]);
  });
});

describe('fittedLabel', () => {
  it.each<[string, string, number, string | null]>([
    ['a label that fits', 'Terminal', 128, 'Terminal'],
    ['a long label cut with an ellipsis', 'Visual Studio Code — quillmar', 80, 'Visual Stu…'],
    ['a box too small for two characters', 'Terminal', 12, null],
    ['an empty label', '', 128, null],
    ['characters outside the basic plane counted once', '😀😀😀😀', 30, '😀😀…'],
  ])('%s', (_name, label, width, text) => {
    expect(fittedLabel(label, width)).toBe(text);
  });
});

describe('layout texts', () => {
  it.each<[string, WindowLayout, string[], string]>([
    [
      'one monitor, two desktops, states named',
      layout([
        window_('Terminal', 0, { maximized: true }),
        window_('Mail', 1, { minimized: true, above: true }),
        window_('', -1, { title: '', class: 'Clock' }),
      ]),
      ['Terminal: Desktop 1 · one, maximized', 'Mail: Desktop 2, minimized, kept above', 'Clock: All desktops'],
      '3 windows on 2 desktops and 1 monitor',
    ],
    [
      'two monitors named in each line',
      layout([window_('Editor', 0, { monitor: 'DP-1', fullscreen: true })], [screen, { ...screen, name: 'DP-1', x: 1600 }]),
      ['Editor: Desktop 1 · one, on DP-1, full screen'],
      '1 window on 2 monitors',
    ],
    ['no windows', layout([]), [], '0 windows on 1 monitor'],
  ])('%s', (_name, value, lines, summary) => {
    expect(value.windows.map((w) => windowLine(value, w))).toEqual(lines);
    expect(layoutSummary(value)).toBe(summary);
  });
});
