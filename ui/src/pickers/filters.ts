// The search rules of the pickers: the text, lower-cased but not trimmed, must occur in the
// lower-cased join of the entry's fields. Lists keep their order.

import type { BrowserTab } from '../model/tabs';
import type { InstalledApplication } from '../model/applications';

function matching<T>(entries: readonly T[], query: string, fields: (entry: T) => (string | null)[]): T[] {
  const needle = query.toLowerCase();
  if (needle === '') return entries.slice();
  return entries.filter((entry) =>
    fields(entry)
      .map((field) => field ?? '')
      .join(' ')
      .toLowerCase()
      .includes(needle),
  );
}

/** Searches name, bundle ID and path. */
export function filterApplications(applications: readonly InstalledApplication[], query: string): InstalledApplication[] {
  return matching(applications, query, (a) => [a.name, a.bundleId, a.path]);
}

/** Searches title and address. */
export function filterTabs<T extends Pick<BrowserTab, 'title' | 'url'>>(tabs: readonly T[], query: string): T[] {
  return matching(tabs, query, (t) => [t.title, t.url]);
}
