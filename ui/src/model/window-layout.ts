// The workspace's window layout: where the windows of its applications were when it was captured.
// The member comes from the backend, the browser library or a share link, so it is read strictly,
// by the backend's rules: anything out of shape, out of bounds or unknown makes the whole layout
// unreadable, shown as none (the backend then ignores it at launch).

import { isRecord, isText } from '../lib/guards';
import type { JsonRecord } from '../lib/guards';
import { isDateTime } from './workspace-check';

export interface LayoutMonitor {
  name: string;
  x: number;
  y: number;
  width: number;
  height: number;
}

export interface LayoutDesktop {
  number: number;
  name: string;
}

/** On every desktop. */
export const ALL_DESKTOPS = -1;

export interface LayoutWindow {
  resourceId: string;
  label: string;
  class: string;
  instance: string;
  title: string;
  monitor: string;
  desktop: number;
  x: number;
  y: number;
  width: number;
  height: number;
  maximized: boolean;
  fullscreen: boolean;
  minimized: boolean;
  above: boolean;
}

export interface WindowLayout {
  capturedAt: string;
  system: string;
  moveRunningWindows: boolean;
  monitors: LayoutMonitor[];
  desktops: LayoutDesktop[];
  /** Stacking order, bottom first. */
  windows: LayoutWindow[];
}

export const LAYOUT_LIMITS = { windows: 100, monitors: 16, desktops: 64, textBytes: 512, coordinate: 32767, extent: 65535 } as const;

export const LAYOUT_SYSTEMS = ['x11', 'gnome-shell'] as const;

const encoder = new TextEncoder();

function isShortText(value: unknown): value is string {
  return isText(value) && value.length <= LAYOUT_LIMITS.textBytes && encoder.encode(value).length <= LAYOUT_LIMITS.textBytes;
}

function isWhole(value: unknown, low: number, high: number): value is number {
  return Number.isInteger(value) && (value as number) >= low && (value as number) <= high;
}

const { coordinate, extent } = LAYOUT_LIMITS;
const isPosition = (value: unknown) => isWhole(value, -coordinate, coordinate);
const isExtent = (value: unknown) => isWhole(value, 1, extent);

/** A record with exactly these members: one that is not known makes it unreadable. */
function hasOnly(value: unknown, keys: readonly string[]): value is JsonRecord {
  return isRecord(value) && Object.keys(value).every((key) => keys.includes(key));
}

const GEOMETRY = ['x', 'y', 'width', 'height'] as const;

function hasGeometry(value: JsonRecord): boolean {
  return isPosition(value.x) && isPosition(value.y) && isExtent(value.width) && isExtent(value.height);
}

function isMonitor(value: unknown): value is LayoutMonitor {
  return hasOnly(value, ['name', ...GEOMETRY]) && isShortText(value.name) && hasGeometry(value);
}

function isDesktop(value: unknown): value is LayoutDesktop {
  return hasOnly(value, ['number', 'name']) && isWhole(value.number, 0, LAYOUT_LIMITS.desktops - 1) && isShortText(value.name);
}

const WINDOW_TEXTS = ['resourceId', 'label', 'class', 'instance', 'title', 'monitor'] as const;
const WINDOW_STATES = ['maximized', 'fullscreen', 'minimized', 'above'] as const;
const WINDOW_MEMBERS = [...WINDOW_TEXTS, 'desktop', ...GEOMETRY, ...WINDOW_STATES];

function isWindow(value: unknown): value is LayoutWindow {
  return (
    hasOnly(value, WINDOW_MEMBERS) &&
    WINDOW_TEXTS.every((key) => isShortText(value[key])) &&
    isWhole(value.desktop, ALL_DESKTOPS, LAYOUT_LIMITS.desktops - 1) &&
    hasGeometry(value) &&
    WINDOW_STATES.every((key) => typeof value[key] === 'boolean')
  );
}

function isListOf<T>(value: unknown, item: (entry: unknown) => entry is T, most: number): value is T[] {
  return Array.isArray(value) && value.length <= most && value.every(item);
}

const LAYOUT_MEMBERS = ['capturedAt', 'system', 'moveRunningWindows', 'monitors', 'desktops', 'windows'];

/** The workspace's `windowLayout` member as a layout, or null when it is absent or unreadable. */
export function readWindowLayout(value: unknown): WindowLayout | null {
  if (!hasOnly(value, LAYOUT_MEMBERS)) return null;
  const readable =
    isDateTime(value.capturedAt) &&
    (LAYOUT_SYSTEMS as readonly unknown[]).includes(value.system) &&
    typeof value.moveRunningWindows === 'boolean' &&
    isListOf(value.monitors, isMonitor, LAYOUT_LIMITS.monitors) &&
    isListOf(value.desktops, isDesktop, LAYOUT_LIMITS.desktops) &&
    isListOf(value.windows, isWindow, LAYOUT_LIMITS.windows);
  return readable ? (value as unknown as WindowLayout) : null;
}

/** A layout is saved when the member is there; null, like absent, means none. */
export function hasSavedLayout(workspace: { windowLayout?: unknown }): boolean {
  return workspace.windowLayout !== undefined && workspace.windowLayout !== null;
}

/** Whether window layouts can be captured and windows closed in this session, and why not. */
export interface LayoutSupport {
  available: boolean;
  system: string | null;
  reason: string | null;
}

/** What closing a workspace's windows left: the windows still open may be asking to save. */
export interface CloseOutcome {
  closed: string[];
  stillOpen: { resource: string; title: string }[];
  note: string | null;
}

/** The workspace without its layout, as Drop Layout saves it. */
export function withoutWindowLayout<W extends { windowLayout?: unknown }>(workspace: W): W {
  const { windowLayout: _dropped, ...rest } = workspace;
  return rest as W;
}

/**
 * The layout's windows point at the workspace's entries by id; when the entries get new ids (a
 * duplicate), the windows follow. An unreadable layout is left as it is: it is never used.
 */
export function withRenamedResources(value: unknown, renamed: ReadonlyMap<string, string>): unknown {
  const layout = readWindowLayout(value);
  if (layout === null) return value;
  return {
    ...layout,
    windows: layout.windows.map((window) => ({ ...window, resourceId: renamed.get(window.resourceId) ?? window.resourceId })),
  };
}
