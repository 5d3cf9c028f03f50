// Open browser tabs as the tab reads return them.

/** One open tab of a browser; `id` begins with the browser's bundle ID and a colon. */
export interface BrowserTab {
  id: string;
  url: string;
  title: string;
  browserId: string;
  favicon?: string;
  /** Counted from 1. */
  windowIndex: number;
}

/** The tabs read from one browser. */
export interface TabResult {
  tabs: BrowserTab[];
  running: boolean;
  /** Tabs left out (unsupported addresses, private windows). */
  skipped: number;
}
