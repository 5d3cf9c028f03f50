// The effective colour theme is written as data-theme on the root element, with the page's
// colour scheme set to match.

import type { ThemeChoice } from './store';

export type EffectiveTheme = 'dark' | 'light';

const DARK_QUERY = '(prefers-color-scheme: dark)';

export function systemTheme(): EffectiveTheme {
  return window.matchMedia?.(DARK_QUERY).matches ? 'dark' : 'light';
}

export function effectiveTheme(choice: ThemeChoice, system: EffectiveTheme): EffectiveTheme {
  return choice === 'system' ? system : choice;
}

export function applyTheme(theme: EffectiveTheme): void {
  const root = document.documentElement;
  root.dataset.theme = theme;
  root.style.colorScheme = theme;
}

/** Calls back with the new system theme whenever the system appearance changes. */
export function watchSystemTheme(onChange: (theme: EffectiveTheme) => void): () => void {
  const query = window.matchMedia?.(DARK_QUERY);
  if (!query) return () => undefined;
  const handler = () => onChange(query.matches ? 'dark' : 'light');
  query.addEventListener('change', handler);
  return () => query.removeEventListener('change', handler);
}
