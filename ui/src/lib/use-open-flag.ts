// Whether the component that asked is still shown: answers that arrive after a dialog closed
// are dropped.

import { useCallback, useLayoutEffect, useRef } from 'react';

export function useOpenFlag(): () => boolean {
  const open = useRef(false);
  // Raised as the component is drawn, before any effect of it can ask for an answer.
  useLayoutEffect(() => {
    open.current = true;
    return () => {
      open.current = false;
    };
  }, []);
  return useCallback(() => open.current, []);
}
