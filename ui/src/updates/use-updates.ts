// The update flow of the page: one checker for the page's life, a check at start, one a day and
// one each time the window gains focus (the checker's one-a-day rule turns most into nothing).

import { useEffect, useMemo, useSyncExternalStore } from 'react';
import { isDesktop } from '../shell/bridge';
import { checkForUpdates } from './updates-api';
import { CHECK_INTERVAL_MS, UpdateChecker } from './update-checker';
import type { UpdateState } from './update-state';

export interface Updates {
  state: UpdateState;
  /** A check the user asked for. */
  check: () => void;
  later: () => void;
}

export function useUpdates(): Updates {
  const checker = useMemo(() => new UpdateChecker({ desktop: isDesktop, ask: checkForUpdates, now: () => Date.now() }), []);
  const state = useSyncExternalStore(checker.subscribe, checker.getState);

  useEffect(() => {
    const automatic = () => void checker.check(false);
    automatic();
    const daily = window.setInterval(automatic, CHECK_INTERVAL_MS);
    window.addEventListener('focus', automatic);
    return () => {
      window.clearInterval(daily);
      window.removeEventListener('focus', automatic);
    };
  }, [checker]);

  return useMemo(() => ({ state, check: () => void checker.check(true), later: () => checker.later() }), [state, checker]);
}
