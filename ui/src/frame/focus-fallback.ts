// Where the keyboard focus goes when the control that had it, or the one it should return to, is
// gone: the library's search field, else the sidebar entry of the page shown. Focus never falls to
// the page body, where the next Tab starts over from the top of the window.

const FALLBACKS = ['[data-focus-fallback]', '.sidebar-nav [aria-current="page"]'];

export function focusFallback(): void {
  for (const selector of FALLBACKS) {
    const target = document.querySelector<HTMLElement>(selector);
    if (target && !target.closest('[inert]')) {
      target.focus();
      return;
    }
  }
}

/** Focuses the first of `targets` still on the page and usable, else the fallback. */
export function returnFocus(targets: readonly (HTMLElement | null | undefined)[]): void {
  const target = targets.find((el) => el && el !== document.body && el.isConnected && !el.closest('[inert]'));
  if (target) target.focus();
  else focusFallback();
}
