import { describe, expect, it } from 'vitest';
import { BROWSER_MODE_MESSAGE, CHECK_FAILED_MESSAGE, CHECK_INTERVAL_MS, UpdateChecker } from './update-checker';
import { noticeRelease, settingsStatus } from './update-state';
import type { UpdateCheck } from '../model/updates';

const check = (version: string, currentVersion = '1.2.3') => ({ currentVersion, release: { version, notes: [] } });

/** A backend whose answers the test hands out one by one, and a clock the test moves. */
function harness(desktop = true) {
  const pending: { resolve: (value: UpdateCheck) => void; reject: (error: unknown) => void }[] = [];
  let now = 1_000_000;
  const checker = new UpdateChecker({
    desktop,
    ask: () => new Promise((resolve, reject) => pending.push({ resolve, reject })),
    now: () => now,
  });
  return {
    checker,
    pending,
    advance: (ms: number) => {
      now += ms;
    },
    /** Starts a check, answers it and waits until it has ended. */
    async answer(requested: boolean, answer: { result: UpdateCheck } | { error: unknown }) {
      const done = checker.check(requested);
      const call = pending.at(-1)!;
      if ('result' in answer) call.resolve(answer.result);
      else call.reject(answer.error);
      await done;
    },
  };
}

describe('UpdateChecker', () => {
  it('joins a running check instead of asking again', async () => {
    const { checker, pending } = harness();
    const first = checker.check(false);
    const second = checker.check(true);
    expect(second).toBe(first);
    expect(pending).toHaveLength(1);
    expect(checker.getState().checking).toBe(true);
    expect(settingsStatus(checker.getState())).toBe('Checking for updates…');
    pending[0].resolve(check('1.2.3'));
    await first;
    expect(checker.getState().checking).toBe(false);
    expect(settingsStatus(checker.getState())).toBe('Quillmar 1.2.3 is up to date.');
  });

  it('makes no extra call for focus changes within a day of the last start', async () => {
    const { checker, pending, advance, answer } = harness();
    await answer(false, { result: check('1.2.3') });
    await checker.check(false);
    advance(1000);
    await checker.check(false);
    advance(CHECK_INTERVAL_MS - 1001);
    await checker.check(false);
    expect(pending).toHaveLength(1);
    advance(1);
    void checker.check(false);
    expect(pending).toHaveLength(2);
  });

  it('keeps a failed automatic check silent and shows a requested one until the next check', async () => {
    const { checker, pending, advance, answer } = harness();
    await answer(false, { result: check('1.3.0') });
    advance(CHECK_INTERVAL_MS);
    await answer(false, { error: 'Cannot reach the update service. Try again later.' });
    expect(pending).toHaveLength(2);
    expect(checker.getState().error).toBe('');
    expect(checker.getState().result).toEqual(check('1.3.0'));
    expect(noticeRelease(checker.getState())?.version).toBe('1.3.0');

    await answer(true, { error: 'Cannot reach the update service. Try again later.' });
    expect(checker.getState().error).toBe('Cannot reach the update service. Try again later.');
    const next = checker.check(true);
    expect(checker.getState().error).toBe('');
    pending.at(-1)!.resolve(check('1.3.0'));
    await next;
  });

  it('uses the fallback text for a failure without one', async () => {
    for (const error of ['', undefined, null]) {
      const { checker, answer } = harness();
      await answer(true, { error });
      expect(checker.getState().error).toBe(CHECK_FAILED_MESSAGE);
    }
  });

  it('hides the notice on Later until a newer version or a requested check', async () => {
    const { checker, advance, answer } = harness();
    await answer(false, { result: check('1.3.0') });
    expect(noticeRelease(checker.getState())?.version).toBe('1.3.0');
    checker.later();
    expect(noticeRelease(checker.getState())).toBeNull();
    expect(settingsStatus(checker.getState())).toBe('Quillmar update available · 1.3.0');

    advance(CHECK_INTERVAL_MS);
    await answer(false, { result: check('1.3.0') });
    expect(noticeRelease(checker.getState())).toBeNull();

    advance(CHECK_INTERVAL_MS);
    await answer(false, { result: check('1.4.0') });
    expect(noticeRelease(checker.getState())?.version).toBe('1.4.0');

    checker.later();
    await answer(true, { result: check('1.4.0') });
    expect(noticeRelease(checker.getState())?.version).toBe('1.4.0');
  });

  it('shows no notice for the same version or a pre-release suffix', async () => {
    for (const version of ['1.2.3', '1.3.0-beta', '1.2.2']) {
      const { checker, answer } = harness();
      await answer(false, { result: check(version) });
      expect(noticeRelease(checker.getState())).toBeNull();
    }
  });

  it('keeps an announced update in the status line after a failed requested check', async () => {
    const { checker, answer } = harness();
    await answer(false, { result: check('1.3.0') });
    await answer(true, { error: 'Cannot read update information' });
    expect(settingsStatus(checker.getState())).toBe('Quillmar update available · 1.3.0');
    expect(checker.getState().error).toBe('Cannot read update information');
  });

  it('in browser mode checks only on request and says the check needs the desktop program', async () => {
    const { checker, pending } = harness(false);
    await checker.check(false);
    expect(checker.getState().attemptedAt).toBeNull();
    await checker.check(true);
    expect(pending).toHaveLength(0);
    expect(checker.getState().error).toBe(BROWSER_MODE_MESSAGE);
    expect(settingsStatus(checker.getState())).toBe('Couldn’t check for updates.');
  });
});
