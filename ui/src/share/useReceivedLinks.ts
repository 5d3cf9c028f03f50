// Desktop mode: subscribe to opened share links, then ask for the links that started the program.

import { useEffect } from 'react';
import type { Dispatch } from 'react';
import { failureMessage } from '../lib/failure';
import type { Action } from '../frame/store';
import { deepLink, isDesktop } from '../shell/bridge';
import { LinkReceiver, RECEIVE_FAILED } from './link-receiver';

export function useReceivedLinks(dispatch: Dispatch<Action>): void {
  useEffect(() => {
    if (!isDesktop) return;
    let active = true;
    let unsubscribe: (() => void) | null = null;
    const receiver = new LinkReceiver({
      received: (workspace) => active && dispatch({ type: 'received', workspace }),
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
