import { useEffect, useRef } from 'react';
import type { Dispatch } from 'react';
import { shortcutOf } from './shortcuts';
import { shortcutsBlocked } from './store';
import type { Action, RootState } from './store';

/** The global shortcuts on the whole window: Command or Control with 1–9 and with K. */
export function useShortcuts(state: RootState, dispatch: Dispatch<Action>): void {
  const current = useRef(state);
  current.current = state;

  useEffect(() => {
    const onKeyDown = (event: KeyboardEvent) => {
      const now = current.current;
      if (shortcutsBlocked(now)) return;
      const shortcut = shortcutOf(event);
      if (!shortcut) return;
      if (shortcut.kind === 'switcher') {
        event.preventDefault();
        dispatch({ type: 'view', change: { switcher: !now.view.switcher } });
        return;
      }
      const workspace = now.workspaces[shortcut.position - 1];
      if (!workspace) return;
      event.preventDefault();
      dispatch({ type: 'openDetails', id: workspace.id, fromCard: false });
    };
    window.addEventListener('keydown', onKeyDown);
    return () => window.removeEventListener('keydown', onKeyDown);
  }, [dispatch]);
}
