// The small line drawings beside a card's resource counts: 20 px, in the text colour, rounded
// strokes 1.65 wide.

import type { ReactNode } from 'react';

function LineSymbol({ children }: { children: ReactNode }) {
  return (
    <svg
      className="count-symbol"
      width={20}
      height={20}
      viewBox="0 0 20 20"
      fill="none"
      stroke="currentColor"
      strokeWidth={1.65}
      strokeLinecap="round"
      strokeLinejoin="round"
      aria-hidden="true"
      focusable="false"
    >
      {children}
    </svg>
  );
}

/** An A of three strokes: two legs leaning together and a bar across. */
export function ApplicationsSymbol() {
  return (
    <LineSymbol>
      <path d="M11.1 3.6 5.2 15.9" />
      <path d="M8.9 3.6l5.9 12.3" />
      <path d="M4.2 12.1h11.6" />
    </LineSymbol>
  );
}

export function WebsitesSymbol() {
  return (
    <LineSymbol>
      <circle cx="10" cy="10" r="7" />
      <path d="M3 10h14" />
      <path d="M10 3c-2 1.9-3 4.2-3 7s1 5.1 3 7c2-1.9 3-4.2 3-7s-1-5.1-3-7z" />
    </LineSymbol>
  );
}

export function FoldersSymbol() {
  return (
    <LineSymbol>
      <path d="M2.9 6.1c0-1 .8-1.8 1.8-1.8h3.1c.5 0 .9.2 1.2.5l1.2 1.3h5.1c1 0 1.8.8 1.8 1.8v6.8c0 1-.8 1.8-1.8 1.8H4.7c-1 0-1.8-.8-1.8-1.8z" />
    </LineSymbol>
  );
}
