// The browser chooser of the tab dialog: a button that opens a list box of the supported browsers.
// Arrow keys, Home and End open the list from the button and move between options (wrapping);
// Escape closes only the list; a pointer press outside it or focus leaving it closes it too.

import { useId, useLayoutEffect, useRef, useState } from 'react';
import type { KeyboardEvent } from 'react';
import { ChevronsUpDown } from 'lucide-react';
import { BrowserIcon } from '../artwork/pictures';
import { BROWSERS } from '../lib/browsers';
import { listKeyTarget } from '../lib/list-keys';

interface BrowserListProps {
  chosen: string;
  statusOf: (browserId: string) => string;
  onChoose: (browserId: string) => void;
}

const OPENING_KEYS = new Set(['ArrowDown', 'ArrowUp', 'Home', 'End']);

function ListedBrowserIcon({ browser }: { browser: (typeof BROWSERS)[number] }) {
  // Decorative here: the browser's name stands beside it.
  return (
    <span className="browser-icon" aria-hidden="true">
      <BrowserIcon browserId={browser.id} size={24} />
    </span>
  );
}

export function BrowserList({ chosen, statusOf, onChoose }: BrowserListProps) {
  const [open, setOpen] = useState(false);
  const listId = useId();
  const anchor = useRef<HTMLDivElement>(null);
  const button = useRef<HTMLButtonElement>(null);
  const options = useRef<(HTMLElement | null)[]>([]);
  const chosenIndex = Math.max(
    0,
    BROWSERS.findIndex((b) => b.id === chosen),
  );
  const current = BROWSERS[chosenIndex];

  // Opening the list focuses the chosen option.
  useLayoutEffect(() => {
    if (!open) return;
    options.current[chosenIndex]?.focus();
    const pressOutside = (event: PointerEvent) => {
      if (event.target instanceof Node && !anchor.current?.contains(event.target)) setOpen(false);
    };
    document.addEventListener('pointerdown', pressOutside);
    return () => document.removeEventListener('pointerdown', pressOutside);
  }, [open, chosenIndex]);

  const closeList = () => {
    setOpen(false);
    button.current?.focus();
  };

  const choose = (browserId: string) => {
    onChoose(browserId);
    closeList();
  };

  const onButtonKey = (event: KeyboardEvent<HTMLButtonElement>) => {
    if (!OPENING_KEYS.has(event.key) || open) return;
    event.preventDefault();
    setOpen(true);
  };

  const onListKey = (event: KeyboardEvent<HTMLUListElement>) => {
    const focused = options.current.findIndex((option) => option === document.activeElement);
    const target = listKeyTarget(event.key, focused, BROWSERS.length);
    if (target !== null) {
      event.preventDefault();
      options.current[target]?.focus();
    } else if (event.key === 'Escape') {
      // The dialog below must not see this Escape.
      event.preventDefault();
      event.stopPropagation();
      closeList();
    } else if ((event.key === 'Enter' || event.key === ' ') && focused >= 0) {
      event.preventDefault();
      choose(BROWSERS[focused].id);
    }
  };

  return (
    <div
      className="browser-list"
      ref={anchor}
      onBlur={(event) => {
        if (open && !(event.relatedTarget instanceof Node && anchor.current?.contains(event.relatedTarget))) setOpen(false);
      }}
    >
      <button
        ref={button}
        type="button"
        className="browser-button"
        aria-label={`Browser: ${current.name}`}
        aria-haspopup="listbox"
        aria-expanded={open}
        aria-controls={open ? listId : undefined}
        onClick={() => setOpen((was) => !was)}
        onKeyDown={onButtonKey}
      >
        <ListedBrowserIcon browser={current} />
        <span className="browser-name">{current.name}</span>
        <span className="browser-status">{statusOf(current.id)}</span>
        <ChevronsUpDown size={14} aria-hidden="true" className="browser-chevron" />
      </button>
      {open && (
        <ul id={listId} role="listbox" aria-label="Browser" className="browser-options" onKeyDown={onListKey}>
          {BROWSERS.map((browser, index) => (
            <li
              key={browser.id}
              ref={(element) => {
                options.current[index] = element;
              }}
              role="option"
              aria-selected={browser.id === chosen}
              tabIndex={-1}
              onClick={() => choose(browser.id)}
            >
              <ListedBrowserIcon browser={browser} />
              <span className="browser-name">{browser.name}</span>
              <span className="browser-status">{statusOf(browser.id)}</span>
              <span className="browser-check" aria-hidden="true">
                {browser.id === chosen ? '✓' : ''}
              </span>
            </li>
          ))}
        </ul>
      )}
    </div>
  );
}
