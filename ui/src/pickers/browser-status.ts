// The status text of a browser in the browser list: what its last read found, else whether it is
// installed as far as the application catalogue knows.

import { countText } from '../lib/counts';
import type { Catalogue } from '../catalogue/catalogue';
import type { TabReads } from './tab-reads';

/** The catalogue as the tab dialog knows it: still loading, failed, or loaded. */
export type Availability = 'checking' | 'unknown' | Catalogue;

export function browserStatus(browserId: string, reads: TabReads, availability: Availability): string {
  if (reads.reading === browserId) return 'Reading…';
  const result = reads.results[browserId];
  if (result) return result.running ? countText(result.tabs.length, 'tab') : 'Not running';
  if (availability === 'checking') return 'Checking…';
  if (availability === 'unknown') return 'Availability unknown';
  return availability.byBundleId.has(browserId) ? 'Not read' : 'Not found';
}
