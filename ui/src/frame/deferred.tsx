// Parts of the page that no first screen shows, kept in a script of their own that is loaded
// after start-up. Once the script is loaded a part renders exactly as if it were in the start-up
// script; until then it renders nothing and appears when the script arrives, leaving the rest of
// the page as it is.

import { Suspense, lazy, useState } from 'react';
import type { ComponentType, JSX } from 'react';
import { afterNextPaint } from '../lib/after-paint';

export interface DeferredScript<Script> {
  /** Starts loading the script; safe to call any number of times. */
  preload(): Promise<Script>;
  /** A component of the script, usable before the script is loaded. */
  part<P extends object>(pick: (script: Script) => ComponentType<P>): (props: P) => JSX.Element;
}

export function deferredScript<Script>(load: () => Promise<Script>): DeferredScript<Script> {
  let loaded: Script | null = null;
  let loading: Promise<Script> | null = null;

  const preload = () => {
    loading ??= load().then(
      (script) => (loaded = script),
      (error: unknown) => {
        // A failed load is tried again by the next caller.
        loading = null;
        throw error;
      },
    );
    return loading;
  };

  const part = <P extends object>(pick: (script: Script) => ComponentType<P>) => {
    // Chosen once per mount: a part that mounted while the script was loading stays a lazy
    // component, so it is not mounted anew (losing its state and focus) when the load ends.
    const mountedAs = () => (loaded ? pick(loaded) : lazy(async () => ({ default: pick(await preload()) })));
    return (props: P) => {
      const [Component] = useState(mountedAs);
      return (
        <Suspense fallback={null}>
          <Component {...props} />
        </Suspense>
      );
    };
  };

  return { preload, part };
}

/** Loads the script in the background, after the next frame has been painted. */
export function preloadAfterPaint(script: { preload(): Promise<unknown> }): void {
  afterNextPaint(() => {
    // A failure here is not the user's concern yet: opening a part tries again.
    script.preload().catch(() => undefined);
  });
}
