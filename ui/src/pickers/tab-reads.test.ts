import { describe, expect, it } from 'vitest';
import type { TabResult } from '../model/tabs';
import { browserShown, initialReads, readAnswered, readFailed, readStarted } from './tab-reads';
import type { TabReads } from './tab-reads';

const SAFARI = 'com.apple.Safari';
const CHROME = 'com.google.Chrome';
const result = (title: string): TabResult => ({
  tabs: [{ id: `${SAFARI}:1`, url: 'https://a.example/', title, browserId: SAFARI, windowIndex: 1 }],
  running: true,
  skipped: 0,
});

type Step = (state: TabReads) => TabReads;
const run = (...steps: Step[]) => steps.reduce((state, step) => step(state), initialReads(SAFARI));

describe('tab reads', () => {
  it('a read clears an earlier error, then stores its result and ends reading', () => {
    const reading = run(
      (s) => readStarted(s, 1),
      (s) => readFailed(s, 1, 'Safari is not allowed.'),
      (s) => readStarted(s, 2),
    );
    expect(reading).toMatchObject({ reading: SAFARI, error: null });
    expect(readAnswered(reading, SAFARI, 2, result('first'))).toMatchObject({
      reading: null,
      error: null,
      results: { [SAFARI]: result('first') },
    });
  });

  it.each<[string, 'answer' | 'fail']>([
    ['an answer', 'answer'],
    ['a failure', 'fail'],
  ])('switching away while Safari is read and back: %s arrives without an error or a reading state', (_, outcome) => {
    const state = run(
      (s) => readStarted(s, 1),
      (s) => browserShown(s, CHROME, 2),
      (s) => browserShown(s, SAFARI, 3),
      (s) => (outcome === 'answer' ? readAnswered(s, SAFARI, 1, result('late')) : readFailed(s, 1, 'Timed out.')),
    );
    expect(state.error).toBeNull();
    expect(state.reading).toBeNull();
    expect(state.results[SAFARI]).toEqual(outcome === 'answer' ? result('late') : undefined);
  });

  it('an older read of the same browser never replaces a newer one, and does not end its reading state', () => {
    const state = run(
      (s) => readStarted(s, 1),
      (s) => browserShown(s, CHROME, 2),
      (s) => browserShown(s, SAFARI, 3),
      (s) => readStarted(s, 4),
      (s) => readAnswered(s, SAFARI, 1, result('old')),
      (s) => readFailed(s, 1, 'Old failure.'),
    );
    expect(state).toMatchObject({ reading: SAFARI, error: null, results: {} });
    expect(readAnswered(state, SAFARI, 4, result('new')).results[SAFARI]).toEqual(result('new'));
  });

  it('results of other browsers stay when the shown one changes', () => {
    const state = run(
      (s) => readStarted(s, 1),
      (s) => readAnswered(s, SAFARI, 1, result('kept')),
      (s) => browserShown(s, CHROME, 2),
      (s) => readStarted(s, 3),
      (s) => readFailed(s, 3, 'Chrome refused.'),
    );
    expect(state).toMatchObject({ shown: CHROME, error: 'Chrome refused.', results: { [SAFARI]: result('kept') } });
    expect(browserShown(state, SAFARI, 4)).toMatchObject({ error: null, results: { [SAFARI]: result('kept') } });
  });

  it('a read that returns nothing keeps the earlier result and ends reading', () => {
    const state = run(
      (s) => readStarted(s, 1),
      (s) => readAnswered(s, SAFARI, 1, result('earlier')),
      (s) => readStarted(s, 2),
      (s) => readAnswered(s, SAFARI, 2, null),
    );
    expect(state).toMatchObject({ reading: null, results: { [SAFARI]: result('earlier') } });
  });
});
