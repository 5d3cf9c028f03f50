// Count texts: "1 app", "3 apps", … singular for exactly one.

/** The noun for a count: singular for exactly one, else with an s. */
export function noun(count: number, singular: string): string {
  return count === 1 ? singular : `${singular}s`;
}

export function countText(count: number, singular: string): string {
  return `${count} ${noun(count, singular)}`;
}

interface Countable {
  applications: readonly unknown[];
  websites: readonly unknown[];
  folders: readonly unknown[];
}

/** "3 apps · 1 website · 0 folders" */
export function resourceCountsLine(w: Countable): string {
  return [countText(w.applications.length, 'app'), countText(w.websites.length, 'website'), countText(w.folders.length, 'folder')].join(
    ' · ',
  );
}

export function resourceTotal(w: Countable): number {
  return w.applications.length + w.websites.length + w.folders.length;
}
