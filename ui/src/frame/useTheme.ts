import { useEffect, useLayoutEffect, useState } from 'react';
import type { ThemeChoice } from './store';
import { applyTheme, effectiveTheme, systemTheme, watchSystemTheme } from './theme';

/** Applies the chosen theme; with `system` it follows the system appearance while the page runs. */
export function useTheme(choice: ThemeChoice): void {
  const [system, setSystem] = useState(systemTheme);
  const theme = effectiveTheme(choice, system);
  // Before the change is drawn: no frame shows the new choice in the old colours.
  useLayoutEffect(() => applyTheme(theme), [theme]);
  useEffect(() => watchSystemTheme(setSystem), []);
}
