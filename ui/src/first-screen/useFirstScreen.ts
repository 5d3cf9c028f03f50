// The remembered first screen in the page: the live page takes its place, and the screen is handed
// to the desktop shell once the list has been painted and again whenever it changes, after a
// second without changes. Only in the desktop window; a refusal (the library changed since, the
// markup is too large) leaves the next start to draw the page without it.

import { useEffect, useLayoutEffect, useRef } from 'react';
import type { RootState } from '../frame/store';
import { isDesktop } from '../shell/bridge';
import { call } from '../shell/commands';
import { firstScreenMarkup, isStartLike } from './first-screen';
import { takeOverFirstScreen } from './take-over';

export const REMEMBER_AFTER_MS = 1000;

/** The live page takes the remembered screen's place as soon as its first list is drawn. */
export function useTakeOverFirstScreen(loading: boolean): void {
  // A layout effect runs in the task that drew the list, before the frame is painted.
  useLayoutEffect(() => {
    if (!loading) takeOverFirstScreen();
  }, [loading]);
}

export function useRememberFirstScreen(state: RootState): void {
  const startLike = isStartLike(state);
  const { workspaces } = state;
  const sent = useRef<string | null>(null);

  useEffect(() => {
    if (!isDesktop || !startLike) return;
    const timer = window.setTimeout(() => {
      const root = document.getElementById('root');
      const markup = root && firstScreenMarkup(root);
      if (!markup || markup === sent.current) return;
      sent.current = markup;
      call('remember_first_screen', { markup, workspaces }).catch(() => {
        sent.current = null;
      });
    }, REMEMBER_AFTER_MS);
    return () => window.clearTimeout(timer);
  }, [startLike, workspaces]);
}
