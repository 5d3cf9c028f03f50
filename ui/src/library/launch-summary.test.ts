import { describe, expect, it } from 'vitest';
import type { LaunchResult } from '../model/workspace';
import { launchSummary } from './launch-summary';

const ok = (resource: string): LaunchResult => ({ resource, error: null });
const failed = (resource: string): LaunchResult => ({ resource, error: 'Unable to open' });

describe('launchSummary', () => {
  it.each<[string, LaunchResult[], string]>([
    ['no results', [], 'No open requests returned'],
    ['one accepted', [ok('Notes')], '1 open request accepted by macOS'],
    ['two accepted', [ok('Notes'), ok('Mail')], '2 open requests accepted by macOS'],
    ['mixed', [ok('Notes'), failed('Figma')], '1 open request accepted by macOS · 1 failed'],
    ['two failed', [failed('Notes'), failed('Figma')], '0 open requests accepted by macOS · 2 failed'],
    [
      'notes counted apart from failures',
      [{ ...ok('Notes'), note: 'Arranged on desktop 2' }, failed('Figma')],
      '1 open request accepted by macOS · 1 failed · 1 note',
    ],
    [
      'two notes',
      [
        { ...ok('Notes'), note: 'a' },
        { ...ok('Mail'), note: 'b' },
      ],
      '2 open requests accepted by macOS · 2 notes',
    ],
  ])('%s', (_description, results, expected) => {
    expect(launchSummary(results)).toBe(expected);
  });
});
