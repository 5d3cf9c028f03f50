// What the Import Open Tabs dialog knows about its reads. Every read and every change of the shown
// browser takes the next number from one counter. A read's answer is stored only while it is the
// latest read of its browser; its failure, and the end of the reading state, count only while
// nothing else happened since. So an abandoned read can still fill in its browser's result when
// the user comes back, but never shows an error or a stale reading state.

import type { TabResult } from '../model/tabs';

export interface TabReads {
  /** The bundle ID of the browser shown. */
  shown: string;
  /** The number of the last read or browser change. */
  last: number;
  /** Per browser, the number of its latest read. */
  latest: Readonly<Record<string, number>>;
  /** The browser being read while the last event is a read still running. */
  reading: string | null;
  results: Readonly<Record<string, TabResult>>;
  error: string | null;
}

export function initialReads(browser: string): TabReads {
  return { shown: browser, last: 0, latest: {}, reading: null, results: {}, error: null };
}

export function readStarted(state: TabReads, read: number): TabReads {
  return { ...state, last: read, latest: { ...state.latest, [state.shown]: read }, reading: state.shown, error: null };
}

export function browserShown(state: TabReads, browser: string, event: number): TabReads {
  return { ...state, shown: browser, last: event, reading: null, error: null };
}

function ended(state: TabReads, read: number): TabReads {
  return state.last === read ? { ...state, reading: null } : state;
}

/** The answer of read `read` of `browser`; null when the read gave nothing (access not given). */
export function readAnswered(state: TabReads, browser: string, read: number, result: TabResult | null): TabReads {
  const current = result !== null && state.latest[browser] === read;
  return ended(current ? { ...state, results: { ...state.results, [browser]: result } } : state, read);
}

export function readFailed(state: TabReads, read: number, message: string): TabReads {
  return state.last === read ? { ...state, reading: null, error: message } : state;
}
