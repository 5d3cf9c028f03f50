// Our own drawings of the brand image and the four sidebar images, as SVG text. Rendered to the
// PNG files under public/ by render-images.mjs.

const tile = (id, from, to, glyph) => `
<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 36 36" width="36" height="36">
  <defs>
    <linearGradient id="${id}-bg" x1="0" y1="0" x2="0" y2="1">
      <stop offset="0" stop-color="${from}"/>
      <stop offset="1" stop-color="${to}"/>
    </linearGradient>
    <linearGradient id="${id}-shine" x1="0" y1="0" x2="0" y2="1">
      <stop offset="0" stop-color="#fff" stop-opacity="0.28"/>
      <stop offset="0.5" stop-color="#fff" stop-opacity="0"/>
    </linearGradient>
    <filter id="${id}-shadow" x="-20%" y="-20%" width="140%" height="150%">
      <feDropShadow dx="0" dy="0.8" stdDeviation="0.8" flood-color="#000" flood-opacity="0.22"/>
    </filter>
    <filter id="${id}-ink" x="-20%" y="-20%" width="140%" height="150%">
      <feDropShadow dx="0" dy="0.5" stdDeviation="0.4" flood-color="#000" flood-opacity="0.25"/>
    </filter>
  </defs>
  <g filter="url(#${id}-shadow)">
    <rect x="3" y="3" width="30" height="30" rx="8" fill="url(#${id}-bg)"/>
    <rect x="3" y="3" width="30" height="30" rx="8" fill="url(#${id}-shine)"/>
    <rect x="3.35" y="3.35" width="29.3" height="29.3" rx="7.7" fill="none" stroke="#fff" stroke-opacity="0.18" stroke-width="0.7"/>
  </g>
  <g filter="url(#${id}-ink)" fill="none" stroke-linecap="round" stroke-linejoin="round">${glyph}</g>
</svg>`;

export const images = {
  'icons/sidebar/workspaces-jade-bold.png': {
    size: 72,
    svg: tile(
      'ws',
      '#3fcf9c',
      '#0f8a66',
      `<rect x="10" y="10" width="7" height="7" rx="2" fill="#fff"/>
       <rect x="19" y="10" width="7" height="7" rx="2" fill="#fff" fill-opacity="0.82"/>
       <rect x="10" y="19" width="7" height="7" rx="2" fill="#fff" fill-opacity="0.82"/>
       <rect x="19" y="19" width="7" height="7" rx="2" fill="#fff"/>`,
    ),
  },
  'icons/sidebar/templates-violet.png': {
    size: 72,
    svg: tile(
      'tp',
      '#b48cff',
      '#6a3fd1',
      `<rect x="12.5" y="9" width="13" height="16" rx="2.4" fill="#fff" fill-opacity="0.55"/>
       <rect x="10" y="11.5" width="13" height="16" rx="2.4" fill="#fff"/>
       <path d="M13 16h7M13 19.2h7M13 22.4h4.5" stroke="#7a4fe0" stroke-width="1.5"/>`,
    ),
  },
  'icons/sidebar/quick-switch.png': {
    size: 72,
    svg: tile(
      'qs',
      '#ffb347',
      '#e8741a',
      `<path d="M19.6 8.8 12 19.4h5.6l-1.4 7.8 7.8-10.8h-5.7z" fill="#fff" stroke="#fff" stroke-width="1.1"/>`,
    ),
  },
  'icons/sidebar/settings.png': {
    size: 72,
    svg: tile(
      'st',
      '#9b9ba3',
      '#5d5d66',
      `<path d="M18 9.2l1.5.2.5 2.1a6.7 6.7 0 0 1 1.6.9l2-.8 1.1 1 .9 1.2-1.3 1.7c.3.5.5 1.1.6 1.7l2 .9v1.6l-2 .8c-.1.6-.3 1.2-.6 1.7l1.3 1.7-.9 1.2-1.1 1-2-.8c-.5.4-1 .7-1.6.9l-.5 2.1-1.5.2-1.5-.2-.5-2.1a6.7 6.7 0 0 1-1.6-.9l-2 .8-1.1-1-.9-1.2 1.3-1.7c-.3-.5-.5-1.1-.6-1.7l-2-.8v-1.6l2-.9c.1-.6.3-1.2.6-1.7l-1.3-1.7.9-1.2 1.1-1 2 .8c.5-.4 1-.7 1.6-.9l.5-2.1z" fill="#fff"/>
       <circle cx="18" cy="18" r="2.9" fill="#6f6f78"/>`,
    ),
  },
  'brand/quillmar.png': {
    size: 256,
    svg: `
<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 128 128" width="128" height="128">
  <defs>
    <linearGradient id="bg" x1="0.15" y1="0" x2="0.85" y2="1">
      <stop offset="0" stop-color="#ff9866"/>
      <stop offset="0.55" stop-color="#ef6a3a"/>
      <stop offset="1" stop-color="#b8401f"/>
    </linearGradient>
    <linearGradient id="shine" x1="0" y1="0" x2="0" y2="1">
      <stop offset="0" stop-color="#fff" stop-opacity="0.3"/>
      <stop offset="0.45" stop-color="#fff" stop-opacity="0"/>
    </linearGradient>
    <linearGradient id="feather" x1="0" y1="0" x2="1" y2="1">
      <stop offset="0" stop-color="#ffffff"/>
      <stop offset="1" stop-color="#ffe9dc"/>
    </linearGradient>
    <filter id="shadow" x="-20%" y="-20%" width="140%" height="150%">
      <feDropShadow dx="0" dy="3" stdDeviation="3" flood-color="#000" flood-opacity="0.25"/>
    </filter>
    <filter id="ink" x="-20%" y="-20%" width="140%" height="150%">
      <feDropShadow dx="0" dy="2" stdDeviation="2" flood-color="#6a220c" flood-opacity="0.35"/>
    </filter>
  </defs>
  <g filter="url(#shadow)">
    <rect x="8" y="6" width="112" height="112" rx="26" fill="url(#bg)"/>
    <rect x="8" y="6" width="112" height="112" rx="26" fill="url(#shine)"/>
    <rect x="9" y="7" width="110" height="110" rx="25" fill="none" stroke="#fff" stroke-opacity="0.22" stroke-width="1.5"/>
  </g>
  <g filter="url(#ink)" stroke-linecap="round" stroke-linejoin="round">
    <path d="M92 26C70 28 52 42 44 62c-4 10-6 20-6 30 8-4 15-6 24-8 16-4 27-14 31-30 2-9 1-19-1-28z" fill="url(#feather)"/>
    <path d="M90 30C74 46 60 64 46 90" fill="none" stroke="#e0693c" stroke-width="3"/>
    <path d="M66 52l10-3M59 63l12-3M52 74l12-2" fill="none" stroke="#f2a27f" stroke-width="2.2"/>
    <path d="M46 90 36 104" fill="none" stroke="#fff" stroke-width="4.5"/>
    <circle cx="86" cy="98" r="5" fill="#fff" fill-opacity="0.92"/>
  </g>
</svg>`,
  },
};
