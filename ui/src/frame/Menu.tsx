// A small menu of actions opened from a button. Opening it focuses its first item; Arrow Down and
// Arrow Up move between the items (wrapping), Home and End to the first and the last; Escape closes
// only the menu and returns focus to its button (the dialog below never sees that Escape); a
// pointer press outside it, Tab, or focus leaving it closes it and leaves the focus where it went.

import { useLayoutEffect, useRef } from 'react';
import type { KeyboardEvent, ReactNode, RefObject } from 'react';
import { listKeyTarget } from '../lib/list-keys';

interface MenuProps {
  id?: string;
  className: string;
  /** The button that opens the menu: focus goes back to it, and a press on it is its own toggle. */
  button: RefObject<HTMLButtonElement | null>;
  /** `refocus`: whether focus should return to the button (Escape), or stays where it went. */
  onClose: (refocus: boolean) => void;
  /** The accessible name, for a menu whose items do not say what it is for. */
  label?: string;
  children: ReactNode;
}

/** Actions, and the choices of a menu that picks one value. */
const ITEMS = '[role="menuitem"]:not([disabled]), [role="menuitemradio"]:not([disabled])';

export function Menu({ id, className, button, onClose, label, children }: MenuProps) {
  const menu = useRef<HTMLDivElement>(null);
  const closeRef = useRef(onClose);
  closeRef.current = onClose;

  // Set up as the menu is drawn, so a key pressed right after it opens already acts on it.
  useLayoutEffect(() => {
    menu.current?.querySelector<HTMLElement>(ITEMS)?.focus();
    const pressOutside = (event: PointerEvent) => {
      const target = event.target instanceof Node ? event.target : null;
      if (target && !menu.current?.contains(target) && !button.current?.contains(target)) closeRef.current(false);
    };
    document.addEventListener('pointerdown', pressOutside);
    return () => document.removeEventListener('pointerdown', pressOutside);
  }, [button]);

  const onKeyDown = (event: KeyboardEvent<HTMLDivElement>) => {
    const items = Array.from(menu.current?.querySelectorAll<HTMLElement>(ITEMS) ?? []);
    const at = items.findIndex((item) => item === document.activeElement);
    const target = listKeyTarget(event.key, at, items.length);
    if (event.key === 'Escape') {
      event.preventDefault();
      event.stopPropagation();
      closeRef.current(true);
    } else if (target !== null) {
      event.preventDefault();
      items[target]?.focus();
    } else if (event.key === 'Tab') {
      closeRef.current(false);
    }
  };

  return (
    <div
      id={id}
      ref={menu}
      className={className}
      role="menu"
      aria-label={label}
      onKeyDown={onKeyDown}
      onBlur={(event) => {
        // Only focus that went somewhere else closes it: a press that focuses nothing (WebKit does
        // not focus a pressed button) is left to the pointer handling, and the opening button
        // toggles the menu itself.
        const next = event.relatedTarget;
        if (!(next instanceof Node) || menu.current?.contains(next) || button.current?.contains(next)) return;
        closeRef.current(false);
      }}
    >
      {children}
    </div>
  );
}
