// Detect Current Workspace without the dialog: the tab reads it keeps, the combined tab list in
// which an address open in several browsers is offered once, and the workspace it saves.

import { BROWSERS } from '../lib/browsers';
import { newId, nowTimestamp } from '../lib/ids';
import { newWebAddresses, websitesFromTabs, withApplications } from '../model/presence';
import type { Ticks } from '../lib/ticks';
import type { Folder, Workspace } from '../model/workspace';
import type { BrowserTab, TabResult } from '../model/tabs';
import type { InstalledApplication } from '../model/applications';

export const DETECTED_DESCRIPTION = 'Saved from your current flow.';
export const NOTHING_SELECTED = 'Select at least one application, browser tab or folder.';

/** The last read of one browser: its tabs, or why they could not be read. */
export type TabEntry = { browserId: string; result: TabResult } | { browserId: string; error: string };

/** The entries with the browser's earlier entry dropped and the new one last, in finishing order. */
export function withEntry(entries: readonly TabEntry[], entry: TabEntry): TabEntry[] {
  return [...entries.filter((e) => e.browserId !== entry.browserId), entry];
}

/**
 * The tabs of every successful read, in finishing order, with unimportable addresses and repeats
 * left out: an address open in two browsers stays under the browser read first.
 */
export function combinedTabs(entries: readonly TabEntry[]): BrowserTab[] {
  const tabs = entries.flatMap((entry) => ('result' in entry ? entry.result.tabs : []));
  return newWebAddresses([], tabs);
}

/** Tab ids begin with their browser's bundle ID and a colon. */
export function withoutBrowserTicks(ticks: Ticks, browserId: string): Ticks {
  const prefix = `${browserId}:`;
  return new Set([...ticks].filter((id) => !id.startsWith(prefix)));
}

/** The supported browsers among the running applications, in the supported order. */
export function runningBrowsers(applications: readonly InstalledApplication[]) {
  const running = new Set(applications.map((a) => a.bundleId));
  return BROWSERS.filter((browser) => running.has(browser.id));
}

export interface Detected {
  name: string;
  /** The ticked running applications, in their listed order. */
  applications: readonly InstalledApplication[];
  /** The ticked tabs of the combined list, in its order. */
  tabs: readonly BrowserTab[];
  folders: readonly Folder[];
}

/** The new workspace, or the message when nothing was chosen. */
export function detectedWorkspace(detected: Detected): Workspace | string {
  const applications = withApplications([], detected.applications);
  const websites = websitesFromTabs([], detected.tabs);
  const folders = detected.folders.map((folder) => ({ ...folder, id: newId() }));
  if (applications.length === 0 && websites.length === 0 && folders.length === 0) return NOTHING_SELECTED;
  const now = nowTimestamp();
  return {
    id: newId(),
    name: detected.name.trim(),
    description: DETECTED_DESCRIPTION,
    icon: 'app',
    accent: 'persimmon',
    snapshot: null,
    createdAt: now,
    updatedAt: now,
    applications,
    websites,
    folders,
  };
}
