// Desktop mode: subscribe to opened share links, then ask for the links that started the program.
// Each received workspace keeps only the Open With choices installed here; links are reviewed in
// the order they came.

import { useEffect } from 'react';
import type { Dispatch } from 'react';
import { failureMessage } from '../lib/failure';
import type { Action } from '../frame/store';
import { deepLink, isDesktop } from '../shell/bridge';
import { loadOpenWithApplications } from '../catalogue/open-with';
import type { Workspace } from '../model/workspace';
import { LinkReceiver, RECEIVE_FAILED } from './link-receiver';
import { checkReceivedOpenWith } from './received-open-with';

export function useReceivedLinks(dispatch: Dispatch<Action>): void {
  useEffect(() => {
    if (!isDesktop) return;
    let active = true;
    let unsubscribe: (() => void) | null = null;
    let checked: Promise<void> = Promise.resolve();
    const review = (workspace: Workspace) => {
      checked = checked
        .then(() => checkReceivedOpenWith(workspace, loadOpenWithApplications))
        .then(
          ({ workspace: kept, notes }) => void (active && dispatch({ type: 'received', workspace: kept, notes })),
          (error: unknown) => void (active && dispatch({ type: 'linkFailed', message: RECEIVE_FAILED + failureMessage(error) })),
        );
    };
    const receiver = new LinkReceiver({
      received: (workspace) => active && review(workspace),
      failed: (message) => active && dispatch({ type: 'linkFailed', message }),
      searched: (query) => active && dispatch({ type: 'view', change: { page: 'workspaces', query } }),
    });
    const start = async () => {
      const stop = await deepLink.onOpenUrl((urls) => receiver.handle(urls));
      if (!active) return stop();
      unsubscribe = stop;
      receiver.handle((await deepLink.getCurrent()) ?? []);
    };
    start().catch((error) => active && dispatch({ type: 'linkFailed', message: RECEIVE_FAILED + failureMessage(error) }));
    return () => {
      active = false;
      unsubscribe?.();
    };
  }, [dispatch]);
}
