// The six workspace glyphs: 48 × 48 drawings filled with a gradient from (8, 5) to (38, 44).
// Decorative: the name beside a glyph carries its meaning.

import { useId } from 'react';
import type { ReactNode } from 'react';
import type { WorkspaceIcon } from '../model/workspace';
import { isWorkspaceIcon } from '../model/workspace';

const GRADIENTS: Record<WorkspaceIcon, [string, string]> = {
  code: ['#707ef5', '#343d99'],
  briefcase: ['#ffc684', '#b85e25'],
  palette: ['#ff95bc', '#ac3c76'],
  book: ['#6de2d1', '#198a87'],
  sparkles: ['#c5a3ff', '#6d42b3'],
  app: ['#7dcfff', '#1879c8'],
};

function drawing(icon: WorkspaceIcon, fill: string): ReactNode {
  switch (icon) {
    case 'code':
      return (
        <>
          <rect x="4" y="7" width="40" height="34" rx="7" fill={fill} />
          <path d="M4.5 15.5h39" stroke="#f5f3ff" strokeOpacity="0.28" strokeWidth="1.4" />
          <circle cx="10" cy="11.3" r="1.9" fill="#ffb3b3" />
          <circle cx="15.6" cy="11.3" r="1.9" fill="#ffe6a1" />
          <path d="M18.5 22.5l-5 5 5 5M29.5 22.5l5 5-5 5M26.2 20.5l-4.4 14" fill="none" stroke="#f5f3ff" strokeWidth="2.7" />
        </>
      );
    case 'briefcase':
      return (
        <>
          <path d="M17.5 13.5v-3.2a3.3 3.3 0 0 1 3.3-3.3h6.4a3.3 3.3 0 0 1 3.3 3.3v3.2" fill="none" stroke="#f9cf9a" strokeWidth="3" />
          <rect x="4.5" y="13" width="39" height="29" rx="6.5" fill={fill} />
          <path d="M11 13h26a6.5 6.5 0 0 1 6.5 6.5V25h-39v-5.5A6.5 6.5 0 0 1 11 13z" fill="#fff" fillOpacity="0.2" />
          <path d="M5 25.2h38" stroke="#7d411e" strokeWidth="2" />
          <rect x="20.3" y="21.6" width="7.4" height="7" rx="2" fill="#fff0d4" />
        </>
      );
    case 'palette':
      return (
        <>
          <path
            d="M24 5C13 5 4.5 13 4.5 23.3 4.5 33.8 12.6 42.5 23 42.5c2.9 0 4.6-1.7 4.6-4 0-1.3-.6-2.3-1.3-3.2-.7-.8-1.2-1.8-1.2-3 0-2.3 1.9-4.1 4.2-4.1h4.6c5.2 0 9.1-4 9.1-9.2C43.5 11.6 34.8 5 24 5z"
            fill={fill}
          />
          <circle cx="13.2" cy="22.5" r="3.3" fill="#ffda84" />
          <circle cx="17.4" cy="13.6" r="3.3" fill="#acddff" />
          <circle cx="27" cy="11.2" r="3.3" fill="#c5f3c2" />
          <circle cx="35.2" cy="16.6" r="3.3" fill="#f5e9ff" />
          <circle cx="16.6" cy="32.4" r="3.6" fill="#752f58" />
        </>
      );
    case 'book':
      return (
        <>
          <path d="M24 13.5C18.6 9.3 12 8.3 4.5 9.2v29c7.4-.8 14 .3 19.5 4.3z" fill={fill} />
          <path d="M24 13.5c5.4-4.2 12-5.2 19.5-4.3v29c-7.4-.8-14 .3-19.5 4.3z" fill={fill} />
          <path d="M24 13.5v29" stroke="#085e60" strokeWidth="2.2" />
          <path
            d="M9.5 16.3c3.4-.3 6.4.2 9.6 1.5M9.5 22.3c3.4-.3 6.4.2 9.6 1.5M9.5 28.3c3.4-.3 6.4.2 9.6 1.5"
            fill="none"
            stroke="#e1fff4"
            strokeWidth="2"
          />
          <path
            d="M38.5 16.3c-3.4-.3-6.4.2-9.6 1.5M38.5 22.3c-3.4-.3-6.4.2-9.6 1.5M38.5 28.3c-3.4-.3-6.4.2-9.6 1.5"
            fill="none"
            stroke="#e1fff4"
            strokeWidth="2"
          />
        </>
      );
    case 'sparkles':
      return (
        <>
          <path
            d="M21 7.5c1.6 10.4 4.3 14.1 14.8 16.5C25.3 26.4 22.6 30.1 21 40.5 19.4 30.1 16.7 26.4 6.2 24 16.7 21.6 19.4 17.9 21 7.5z"
            fill={fill}
          />
          <path d="M37 4.5c.7 4.3 1.7 5.4 6 6.2-4.3.8-5.3 1.9-6 6.2-.7-4.3-1.7-5.4-6-6.2 4.3-.8 5.3-1.9 6-6.2z" fill="#ffe4ac" />
        </>
      );
    case 'app':
      return (
        <>
          <rect x="5" y="5" width="38" height="38" rx="10.5" fill={fill} />
          <path d="M15.5 20.5c0-4.7 3.8-8 8.5-8s8.5 3.3 8.5 8c0 .8-.6 1.3-1.3 1.3H16.8c-.7 0-1.3-.5-1.3-1.3z" fill="#fff" />
          <ellipse cx="19.6" cy="30.2" rx="2.7" ry="5.2" transform="rotate(24 19.6 30.2)" fill="#fff" />
          <ellipse cx="28.4" cy="30.2" rx="2.7" ry="5.2" transform="rotate(-24 28.4 30.2)" fill="#fff" />
        </>
      );
  }
}

export function WorkspaceGlyph({ icon, size = 48, className }: { icon: string; size?: number; className?: string }) {
  const id = useId();
  const name: WorkspaceIcon = isWorkspaceIcon(icon) ? icon : 'app';
  const [from, to] = GRADIENTS[name];
  return (
    <svg
      className={`workspace-glyph ${className ?? ''}`}
      width={size}
      height={size}
      viewBox="0 0 48 48"
      aria-hidden="true"
      focusable="false"
      strokeLinecap="round"
      strokeLinejoin="round"
    >
      <defs>
        <linearGradient id={id} gradientUnits="userSpaceOnUse" x1="8" y1="5" x2="38" y2="44">
          <stop offset="0" stopColor={from} />
          <stop offset="1" stopColor={to} />
        </linearGradient>
      </defs>
      {drawing(name, `url(#${id})`)}
    </svg>
  );
}
