// The browsers whose tabs can be imported, by bundle ID.

export const BROWSERS: readonly { name: string; id: string }[] = [
  { name: 'Safari', id: 'com.apple.Safari' },
  { name: 'Firefox', id: 'org.mozilla.firefox' },
  { name: 'Google Chrome', id: 'com.google.Chrome' },
  { name: 'Microsoft Edge', id: 'com.microsoft.edgemac' },
  { name: 'Brave', id: 'com.brave.Browser' },
  { name: 'Chromium', id: 'org.chromium.Chromium' },
  { name: 'Vivaldi', id: 'com.vivaldi.Vivaldi' },
  { name: 'Opera', id: 'com.operasoftware.Opera' },
];

/** The browser's name, or the id unchanged when it is not one of ours. */
export function browserName(id: string): string {
  return BROWSERS.find((b) => b.id === id)?.name ?? id;
}
