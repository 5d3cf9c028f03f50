import { describe, expect, it } from 'vitest';
import { buildCatalogue } from '../catalogue/catalogue';
import type { TabResult } from '../model/tabs';
import { browserStatus } from './browser-status';
import type { Availability } from './browser-status';
import { initialReads, readAnswered, readStarted } from './tab-reads';

const SAFARI = 'com.apple.Safari';
const catalogue = buildCatalogue({
  applications: [{ id: 's', name: 'Safari', bundleId: SAFARI, path: '/Applications/Safari.app' }],
  warnings: [],
});
const answered = (result: TabResult) => readAnswered(readStarted(initialReads(SAFARI), 1), SAFARI, 1, result);
const tab = { id: `${SAFARI}:1`, url: 'https://a.example/', title: 'A', browserId: SAFARI, windowIndex: 1 };

describe('browser status', () => {
  it.each<[string, string, ReturnType<typeof initialReads>, Availability, string]>([
    ['being read', SAFARI, readStarted(initialReads(SAFARI), 1), catalogue, 'Reading…'],
    [
      'read while running: its tab count',
      SAFARI,
      answered({ tabs: [tab, { ...tab, id: `${SAFARI}:2` }], running: true, skipped: 3 }),
      'unknown',
      '2 tabs',
    ],
    ['read while running with one tab', SAFARI, answered({ tabs: [tab], running: true, skipped: 0 }), catalogue, '1 tab'],
    ['read while running without tabs', SAFARI, answered({ tabs: [], running: true, skipped: 0 }), catalogue, '0 tabs'],
    ['read while not running', SAFARI, answered({ tabs: [], running: false, skipped: 0 }), catalogue, 'Not running'],
    ['not read, installed', SAFARI, initialReads(SAFARI), catalogue, 'Not read'],
    ['not read, not installed', 'com.google.Chrome', initialReads(SAFARI), catalogue, 'Not found'],
    ['not read, the catalogue failed', SAFARI, initialReads(SAFARI), 'unknown', 'Availability unknown'],
    ['not read, the catalogue still loading', SAFARI, initialReads(SAFARI), 'checking', 'Checking…'],
  ])('%s', (_, browser, reads, availability, text) => {
    expect(browserStatus(browser, reads, availability)).toBe(text);
  });
});
