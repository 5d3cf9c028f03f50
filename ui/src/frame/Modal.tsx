// A modal dialog: full-window overlay and a centred panel. Focus moves in when it opens, stays
// inside while it is the topmost dialog, and returns to the opener when it closes. Escape and
// overlay clicks ask `onRequestClose`, which the dialog may refuse while busy.

import { useLayoutEffect, useRef, useState } from 'react';
import type { KeyboardEvent, ReactNode } from 'react';
import { returnFocus } from './focus-fallback';

const FOCUSABLE =
  'a[href], button:not([disabled]), input:not([disabled]), textarea:not([disabled]), select:not([disabled]), summary, [tabindex]:not([tabindex="-1"])';

/** Menus and lists that open inside a dialog and close on a press outside them. */
const OPEN_POPUPS = '[role="menu"], [role="listbox"]';

const openPanels: HTMLElement[] = [];
const openerOfPanel = new WeakMap<HTMLElement, HTMLElement[]>();

/** Where focus goes back to: the opener, else (when a dialog replaced the one that opened it) that dialog's opener. */
function returnTargets(): HTMLElement[] {
  const active = document.activeElement instanceof HTMLElement ? document.activeElement : null;
  if (!active) return [];
  const enclosing = openPanels.find((panel) => panel.contains(active));
  return [active, ...(enclosing ? (openerOfPanel.get(enclosing) ?? []) : [])];
}

function focusables(panel: HTMLElement): HTMLElement[] {
  return Array.from(panel.querySelectorAll<HTMLElement>(FOCUSABLE)).filter(
    (el) => !el.closest('[inert]') && el.getClientRects().length > 0,
  );
}

interface ModalProps {
  labelledBy: string;
  onRequestClose: () => void;
  className?: string;
  role?: 'dialog' | 'alertdialog';
  children: ReactNode;
}

export function Modal({ labelledBy, onRequestClose, className, role = 'dialog', children }: ModalProps) {
  const panelRef = useRef<HTMLDivElement>(null);
  const closeRef = useRef(onRequestClose);
  closeRef.current = onRequestClose;
  // Taken at first render, before focus moves into the panel.
  const [openers] = useState(returnTargets);

  // Set up as the dialog is drawn, so that a key pressed right after it opens is already caught.
  useLayoutEffect(() => {
    const panel = panelRef.current!;
    openPanels.push(panel);
    openerOfPanel.set(panel, openers);
    const preferred = panel.querySelector<HTMLElement>('[data-autofocus]:not([disabled])');
    (preferred ?? focusables(panel)[0] ?? panel).focus();

    // Focus that escapes the topmost dialog (a click on the page behind, a script) is pulled back.
    const keepFocus = (event: FocusEvent) => {
      if (openPanels[openPanels.length - 1] !== panel) return;
      if (event.target instanceof Node && !panel.contains(event.target)) (focusables(panel)[0] ?? panel).focus();
    };
    // Escape is handled on the document so that it also works when the focused element was
    // removed (focus then falls to the body). An Escape that a part of the dialog already used
    // (a menu, a list, a composition of typed text) is not also a request to close.
    const onEscape = (event: globalThis.KeyboardEvent) => {
      if (event.key !== 'Escape' || openPanels[openPanels.length - 1] !== panel) return;
      if (event.defaultPrevented || event.isComposing) return;
      event.preventDefault();
      closeRef.current();
    };
    document.addEventListener('focusin', keepFocus);
    document.addEventListener('keydown', onEscape);
    return () => {
      document.removeEventListener('focusin', keepFocus);
      document.removeEventListener('keydown', onEscape);
      openPanels.splice(openPanels.indexOf(panel), 1);
      returnFocus(openers);
    };
  }, [openers]);

  const onKeyDown = (event: KeyboardEvent<HTMLDivElement>) => {
    if (event.key !== 'Tab') return;
    const panel = panelRef.current!;
    const items = focusables(panel);
    if (items.length === 0) {
      event.preventDefault();
      return;
    }
    const first = items[0];
    const last = items[items.length - 1];
    const active = document.activeElement;
    if (event.shiftKey && (active === first || active === panel)) {
      event.preventDefault();
      last.focus();
    } else if (!event.shiftKey && active === last) {
      event.preventDefault();
      first.focus();
    }
  };

  return (
    <div
      className="modal-overlay"
      onPointerDown={(event) => {
        // A press outside an open menu or list closes only that (its own handling, which runs
        // after this one); the dialog closes on the next press.
        if (event.target !== event.currentTarget || panelRef.current?.querySelector(OPEN_POPUPS)) return;
        closeRef.current();
      }}
      onKeyDown={onKeyDown}
    >
      <div
        ref={panelRef}
        className={`modal-panel ${className ?? ''}`}
        role={role}
        aria-modal="true"
        aria-labelledby={labelledBy}
        tabIndex={-1}
      >
        {children}
      </div>
    </div>
  );
}
