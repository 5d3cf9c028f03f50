// The geometry of a layout's picture: the monitors as frames scaled to fit a small box, the
// windows as boxes in stacking order, one row per desktop when the windows use more than one.
// Every number is in the picture's own units (its SVG view box).

import { ALL_DESKTOPS } from '../model/window-layout';
import type { LayoutWindow, WindowLayout } from '../model/window-layout';
import { desktopName, windowName } from './layout-texts';

/** The largest room one desktop's monitors may take. */
export const ROW_BOX = { width: 320, height: 160 } as const;
export const CAPTION_HEIGHT = 16;
export const ROW_GAP = 10;
/** A window is never drawn smaller than this, so a tiny or minimised one still shows. */
export const SMALLEST_WINDOW = 6;
export const LABEL_SIZE = 10;
export const LABEL_PADDING = 4;
/** A wide average for the interface font: a label cut by it never runs past its box. */
const LABEL_CHARACTER = LABEL_SIZE * 0.62;

export interface PictureBox {
  x: number;
  y: number;
  width: number;
  height: number;
}

export interface PictureWindow extends PictureBox {
  /** Position in the stacking order, bottom first. */
  index: number;
  /** The label as it fits in the box; null when none fits (too narrow or too low). */
  text: string | null;
  minimized: boolean;
  onAllDesktops: boolean;
}

export interface PictureRow {
  /** The desktop's name above its row; null when the picture has one row. */
  caption: string | null;
  captionY: number;
  monitors: (PictureBox & { name: string })[];
  windows: PictureWindow[];
}

export interface LayoutPicture {
  width: number;
  height: number;
  rows: PictureRow[];
}

const round = (value: number) => Math.round(value * 10) / 10;
const clamp = (value: number, low: number, high: number) => Math.min(Math.max(value, low), high);

/** The label cut to the box's width with an ellipsis, or null when not two characters fit. */
export function fittedLabel(label: string, boxWidth: number): string | null {
  const room = Math.floor((boxWidth - 2 * LABEL_PADDING) / LABEL_CHARACTER);
  const characters = Array.from(label);
  if (room < 2 || characters.length === 0) return null;
  return characters.length <= room ? label : `${characters.slice(0, room - 1).join('')}…`;
}

/** The desktops that get a row: those the windows are on, in order; all-desktop windows alone give none. */
function rowDesktops(layout: WindowLayout): number[] {
  const used = new Set(layout.windows.map((w) => w.desktop).filter((d) => d !== ALL_DESKTOPS));
  return [...used].sort((a, b) => a - b);
}

/** The picture, framed by the monitors (by the windows when none was recorded); null when there is neither. */
export function layoutPicture(layout: WindowLayout): LayoutPicture | null {
  const frames = layout.monitors.length > 0 ? layout.monitors : layout.windows;
  if (frames.length === 0) return null;
  const left = Math.min(...frames.map((m) => m.x));
  const top = Math.min(...frames.map((m) => m.y));
  const right = Math.max(...frames.map((m) => m.x + m.width));
  const bottom = Math.max(...frames.map((m) => m.y + m.height));
  const scale = Math.min(ROW_BOX.width / (right - left), ROW_BOX.height / (bottom - top));
  const width = round((right - left) * scale);
  const height = round((bottom - top) * scale);

  // A window partly or wholly off the monitors is drawn moved inside them, as launch places it.
  const windowBox = (window: LayoutWindow, index: number, rowTop: number): PictureWindow => {
    const w = clamp(window.width * scale, SMALLEST_WINDOW, width);
    const h = clamp(window.height * scale, SMALLEST_WINDOW, height);
    const x = clamp((window.x - left) * scale, 0, width - w);
    const y = clamp((window.y - top) * scale, 0, height - h);
    return {
      index,
      x: round(x),
      y: round(rowTop + y),
      width: round(w),
      height: round(h),
      text: h >= LABEL_SIZE + LABEL_PADDING ? fittedLabel(windowName(window), w) : null,
      minimized: window.minimized,
      onAllDesktops: window.desktop === ALL_DESKTOPS,
    };
  };

  const desktops = rowDesktops(layout);
  const captioned = desktops.length > 1;
  const rowKeys: (number | null)[] = captioned ? desktops : [null];
  let y = 0;
  const rows = rowKeys.map((desktop): PictureRow => {
    const captionY = y;
    const rowTop = y + (captioned ? CAPTION_HEIGHT : 0);
    y = rowTop + height + ROW_GAP;
    const windows = layout.windows
      .map((window, index) => ({ window, index }))
      .filter(({ window }) => desktop === null || window.desktop === desktop || window.desktop === ALL_DESKTOPS)
      .map(({ window, index }) => windowBox(window, index, rowTop));
    const monitors = layout.monitors.map((m) => ({
      name: m.name,
      x: round((m.x - left) * scale),
      y: round(rowTop + (m.y - top) * scale),
      width: round(m.width * scale),
      height: round(m.height * scale),
    }));
    return { caption: desktop === null ? null : desktopName(layout, desktop), captionY: round(captionY), monitors, windows };
  });
  return { width, height: round(y - ROW_GAP), rows };
}
