// Shows one picture: a stored picture at once, otherwise a load while the element is on screen.
// Leaving the screen cancels this caller's request (the shared job may go on and fill the
// cache). A result belongs to the identity it was asked for; one for a hidden, removed or
// changed element is dropped.

import { useEffect, useRef, useState } from 'react';
import { failureMessage } from '../lib/failure';
import { useOnScreen } from './useOnScreen';

export const ARTWORK_NOT_DRAWN = 'Artwork could not be displayed';

export interface ArtworkSource {
  /** The JSON text of the picture's inputs. */
  identity: string;
  peek(): string | undefined;
  load(signal: AbortSignal): Promise<string>;
}

export interface ShownArtwork {
  ref: (element: HTMLElement | null) => void;
  image: string | null;
  failure: string | null;
  /** For the image's error event: the picture falls back. */
  notDrawn(): void;
}

interface Result {
  identity: string;
  image?: string;
  failure?: string;
  notDrawn?: boolean;
}

/** `source` null: nothing is ever requested. `delayMs` waits for the inputs to settle (typing). */
export function useArtwork(source: ArtworkSource | null, delayMs = 0): ShownArtwork {
  const [ref, visible] = useOnScreen<HTMLElement>();
  const [result, setResult] = useState<Result | null>(null);
  const latest = useRef(source);
  latest.current = source;

  const identity = source?.identity ?? null;
  const own = result !== null && result.identity === identity ? result : null;
  const stored = own?.notDrawn ? undefined : source?.peek();
  const wanted = source !== null && stored === undefined && own?.image === undefined && !own?.notDrawn && visible;

  useEffect(() => {
    const current = latest.current;
    if (!wanted || current === null) return;
    const controller = new AbortController();
    const keep = (outcome: Omit<Result, 'identity'>) => {
      if (!controller.signal.aborted) setResult({ identity: current.identity, ...outcome });
    };
    const start = () => {
      current.load(controller.signal).then(
        (image) => keep({ image }),
        (failure: unknown) => keep({ failure: failureMessage(failure) }),
      );
    };
    let timer: ReturnType<typeof setTimeout> | undefined;
    if (delayMs > 0) timer = setTimeout(start, delayMs);
    else start();
    return () => {
      clearTimeout(timer);
      controller.abort();
    };
  }, [identity, wanted, delayMs]);

  const image = own?.notDrawn ? null : (stored ?? own?.image ?? null);
  return {
    ref,
    image,
    failure: image === null ? (own?.failure ?? null) : null,
    notDrawn: () => {
      if (identity !== null) setResult({ identity, failure: ARTWORK_NOT_DRAWN, notDrawn: true });
    },
  };
}
