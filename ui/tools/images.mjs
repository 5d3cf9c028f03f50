// Our own drawings of the brand image, the four sidebar images and the application icons, as SVG
// text. Rendered to the PNG files under public/ by render-images.mjs.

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

// Application icons the page shows for browsers (and two common applications) where the catalogue
// has none: simple drawings of our own, named by bundle ID.
const appIcon = (body) => ({
  size: 64,
  svg: `
<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 64 64" width="64" height="64">
  <defs>
    <filter id="lift" x="-20%" y="-20%" width="140%" height="150%">
      <feDropShadow dx="0" dy="1.2" stdDeviation="1.2" flood-color="#000" flood-opacity="0.25"/>
    </filter>
  </defs>
  <g filter="url(#lift)">${body}</g>
</svg>`,
});

/** A ring of three coloured thirds around a white ring and a centre disc. */
const ring = (colours, centre) => `
  <circle cx="32" cy="32" r="27" fill="${colours[0]}"/>
  <path d="M32 32 55.4 45.5A27 27 0 0 1 8.6 45.5z" fill="${colours[1]}"/>
  <path d="M32 32 8.6 45.5A27 27 0 0 1 32 5z" fill="${colours[2]}"/>
  <circle cx="32" cy="32" r="12.5" fill="#fff"/>
  <circle cx="32" cy="32" r="9.6" fill="${centre}"/>`;

Object.assign(images, {
  'app-icons/com.apple.Safari.png': appIcon(`
    <defs><linearGradient id="sf" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#5ad1ff"/><stop offset="1" stop-color="#1466e0"/></linearGradient></defs>
    <circle cx="32" cy="32" r="27" fill="#fff"/>
    <circle cx="32" cy="32" r="24" fill="url(#sf)"/>
    <g stroke="#fff" stroke-opacity="0.8" stroke-width="1.2" stroke-linecap="round">
      <path d="M32 10v4M32 50v4M10 32h4M50 32h4M16.4 16.4l2.8 2.8M44.8 44.8l2.8 2.8M47.6 16.4l-2.8 2.8M19.2 44.8l-2.8 2.8"/>
    </g>
    <path d="M45 19 34.2 34.2 29.8 29.8z" fill="#ff3b30"/>
    <path d="M19 45 29.8 29.8 34.2 34.2z" fill="#f4f4f4"/>`),
  'app-icons/org.mozilla.firefox.png': appIcon(`
    <defs>
      <radialGradient id="ffb" cx="0.6" cy="0.35" r="0.75"><stop offset="0" stop-color="#8f5cf7"/><stop offset="1" stop-color="#3a1e9a"/></radialGradient>
      <linearGradient id="ffo" x1="0" y1="0" x2="1" y2="1"><stop offset="0" stop-color="#ffd43b"/><stop offset="0.5" stop-color="#ff7a1a"/><stop offset="1" stop-color="#e5194d"/></linearGradient>
    </defs>
    <circle cx="33" cy="33" r="21" fill="url(#ffb)"/>
    <path d="M12 22c-4 12 0 26 12 32 13 6 29 2 35-11 3-6 3-13 1-19-2 9-9 15-17 16-9 1-16-4-18-11-1-4 0-8 3-11-7 1-12 6-13 12-1-5 0-9 2-12z" fill="url(#ffo)"/>
    <path d="M44 9c6 3 10 9 11 15-4-4-9-5-13-4 3-3 4-7 2-11z" fill="#ff9a1f"/>`),
  'app-icons/com.google.Chrome.png': appIcon(ring(['#e8453c', '#2fa84f', '#fbc02d'], '#3b7cf4')),
  'app-icons/org.chromium.Chromium.png': appIcon(ring(['#4a86e8', '#1c5fc9', '#8bb4f7'], '#2a6ad9')),
  'app-icons/com.microsoft.edgemac.png': appIcon(`
    <defs>
      <linearGradient id="eg" x1="0" y1="0" x2="1" y2="1"><stop offset="0" stop-color="#35c1f1"/><stop offset="0.55" stop-color="#1f8fd8"/><stop offset="1" stop-color="#0c59a4"/></linearGradient>
      <linearGradient id="ew" x1="0" y1="1" x2="1" y2="0"><stop offset="0" stop-color="#2ed58a"/><stop offset="1" stop-color="#0fa3a8"/></linearGradient>
    </defs>
    <circle cx="32" cy="32" r="27" fill="url(#eg)"/>
    <path d="M7 34c1 14 12 25 26 25 10 0 19-6 23-15-6 4-15 5-22 1-6-3-9-9-8-15-8 0-15 2-19 4z" fill="url(#ew)"/>
    <path d="M24 37c-1-8 6-15 15-15 7 0 13 4 14 10 0 5-4 8-10 8H26" fill="none" stroke="#fff" stroke-opacity="0.9" stroke-width="4" stroke-linecap="round"/>`),
  'app-icons/com.brave.Browser.png': appIcon(`
    <defs><linearGradient id="br" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#ff7a45"/><stop offset="1" stop-color="#e23d13"/></linearGradient></defs>
    <path d="M20 7h24l5 6 6-1-3 12 2 6-5 17-12 9c-3 2-7 2-10 0l-12-9-5-17 2-6-3-12 6 1z" fill="url(#br)"/>
    <path d="M24 24l8-3 8 3-2 9 4 5-10 8-10-8 4-5z" fill="#fff"/>
    <path d="M28 31h8" stroke="#e23d13" stroke-width="2" stroke-linecap="round"/>`),
  'app-icons/com.vivaldi.Vivaldi.png': appIcon(`
    <defs><linearGradient id="vv" x1="0" y1="0" x2="1" y2="1"><stop offset="0" stop-color="#ff5a5f"/><stop offset="1" stop-color="#c5182c"/></linearGradient></defs>
    <rect x="5" y="5" width="54" height="54" rx="14" fill="url(#vv)"/>
    <circle cx="32" cy="32" r="19" fill="#fff"/>
    <path d="M23 24l9 17 9-17" fill="none" stroke="#d8263a" stroke-width="5.5" stroke-linecap="round" stroke-linejoin="round"/>`),
  'app-icons/com.operasoftware.Opera.png': appIcon(`
    <defs><linearGradient id="op" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#ff3d4a"/><stop offset="1" stop-color="#b3001b"/></linearGradient></defs>
    <circle cx="32" cy="32" r="27" fill="url(#op)"/>
    <ellipse cx="32" cy="32" rx="10" ry="18" fill="#fff"/>
    <ellipse cx="32" cy="32" rx="6.5" ry="15.5" fill="#c40f26"/>`),
  'app-icons/com.apple.finder.png': appIcon(`
    <defs><clipPath id="fd"><rect x="6" y="6" width="52" height="52" rx="13"/></clipPath></defs>
    <g clip-path="url(#fd)">
      <rect x="6" y="6" width="52" height="52" fill="#dff2ff"/>
      <path d="M6 6h28c-5 9-7 18-6 26h4c-1 9 0 18 3 26H6z" fill="#2b8cf0"/>
    </g>
    <g stroke="#17365c" stroke-width="3" stroke-linecap="round" fill="none">
      <path d="M22 22v6M42 22v6"/>
      <path d="M19 42c8 5 18 5 26 0"/>
    </g>`),
  'app-icons/com.apple.Terminal.png': appIcon(`
    <rect x="6" y="8" width="52" height="48" rx="10" fill="#2b2b2f"/>
    <rect x="6.7" y="8.7" width="50.6" height="46.6" rx="9.3" fill="none" stroke="#fff" stroke-opacity="0.2" stroke-width="1.4"/>
    <path d="M16 24l8 6-8 6" fill="none" stroke="#f4f4f4" stroke-width="3.4" stroke-linecap="round" stroke-linejoin="round"/>
    <path d="M28 38h12" stroke="#f4f4f4" stroke-width="3.4" stroke-linecap="round"/>`),
});
