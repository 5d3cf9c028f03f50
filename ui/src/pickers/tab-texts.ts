// Texts and names the tab dialogs share.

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
