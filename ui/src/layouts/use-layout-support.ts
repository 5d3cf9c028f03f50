// Whether this session can capture layouts and close windows, asked once when a dialog that
// offers them opens. In the browser, or when the question fails, the answer says why not.

import { useEffect, useState } from 'react';
import { failureMessage } from '../lib/failure';
import { useOpenFlag } from '../lib/use-open-flag';
import type { LayoutSupport } from '../model/window-layout';
import { windowLayoutSupport } from './window-layouts-api';

export const LAYOUTS_BROWSER_MODE = 'Open the Quillmar desktop app to capture window layouts and close windows.';

const unavailable = (reason: string): LayoutSupport => ({ available: false, system: null, reason });

/** Null until the backend has answered. */
export function useLayoutSupport(desktop: boolean): LayoutSupport | null {
  const [support, setSupport] = useState<LayoutSupport | null>(desktop ? null : unavailable(LAYOUTS_BROWSER_MODE));
  const isOpen = useOpenFlag();
  useEffect(() => {
    if (!desktop) return;
    windowLayoutSupport().then(
      (answer) => isOpen() && setSupport(answer.available ? answer : unavailable(answer.reason ?? 'Window layouts are not available.')),
      (failure) => isOpen() && setSupport(unavailable(failureMessage(failure))),
    );
  }, [desktop, isOpen]);
  return support;
}
