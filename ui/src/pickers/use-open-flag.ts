// Whether the component that asked is still shown: answers that arrive after a dialog closed
// are dropped.

import { useCallback, useEffect, useRef } from 'react';

export function useOpenFlag(): () => boolean {
  const open = useRef(false);
  useEffect(() => {
    open.current = true;
    return () => {
      open.current = false;
    };
  }, []);
  return useCallback(() => open.current, []);
}
