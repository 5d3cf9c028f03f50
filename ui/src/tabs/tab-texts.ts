// Texts and names the tab dialogs share.

import { countText, noun } from '../lib/counts';

export const FIREFOX = 'org.mozilla.firefox';

export const TABS_BROWSER_MODE = 'Open Quillmar for Mac to import browser tabs.';

/** The address's host name; the whole text when it does not parse. */
export function hostOf(url: string): string {
  try {
    return new URL(url).hostname;
  } catch {
    return url;
  }
}

/** Tabs a browser offered that the import dialog cannot take (not HTTP or HTTPS). */
export function skippedTabsText(skipped: number): string {
  return `${skipped} unsupported ${noun(skipped, 'tab')} skipped.`;
}

/** Tabs of a browser that Detect Current Workspace could not take. */
export function unimportedTabsText(skipped: number): string {
  return `${countText(skipped, 'tab')} could not be imported.`;
}
