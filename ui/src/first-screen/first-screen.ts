// The first screen the desktop window remembers for its next start: the library's page exactly as
// a start draws it, as markup. The shell paints that markup before the page's script has run, and
// the live page takes its place (take-over.ts).

import type { RootState } from '../frame/store';
import { initialState } from '../frame/store';

/** Whether the page shows what a start shows: the whole list on the library page, nothing open. */
export function isStartLike(state: RootState): boolean {
  const start = initialState.view;
  const { view } = state;
  return (
    !state.loading &&
    state.loadError === null &&
    view.page === start.page &&
    view.query === start.query &&
    view.view === start.view &&
    !view.switcher &&
    state.detailsId === null &&
    state.review === null &&
    state.waiting === null &&
    state.editing === null &&
    !state.detectOpen &&
    state.handoff === null &&
    state.launchingId === null
  );
}

/** Open popups: while one is open the screen is not what a start shows. */
const POPUPS = 'dialog[open], [role="dialog"], [role="alertdialog"], [role="menu"], [role="listbox"]';

/** Parts that a start does not show at once: messages that come and go, the update notice. */
const TRANSIENT = '.toast, .launch-error, .update-notice';

/** Attributes that belong to the moment, not to the screen. */
const MOMENT_ATTRIBUTES = ['data-e2e-target', 'autofocus'];

/** The markup of `root`'s content as a start would draw it, or null while a popup is open. */
export function firstScreenMarkup(root: Element): string | null {
  if (root.ownerDocument.querySelector(POPUPS)) return null;
  // DOM serialisation escapes text and attribute values, so workspace names stay text.
  const copy = root.cloneNode(true) as Element;
  copy.querySelectorAll(TRANSIENT).forEach((element) => element.remove());
  for (const name of MOMENT_ATTRIBUTES) {
    copy.querySelectorAll(`[${name}]`).forEach((element) => element.removeAttribute(name));
  }
  copy.querySelectorAll('[aria-expanded="true"]').forEach((element) => element.setAttribute('aria-expanded', 'false'));
  return copy.innerHTML;
}
