// Cache keys of website and folder artwork: the JSON text of kind, value, hint and bookmark.
// Application icons are keyed by their catalogue entry's id instead.

export function websiteArtworkKey(origin: string, hint: string | null): string {
  return JSON.stringify(['website', origin, hint ?? '', '']);
}

export function folderArtworkKey(path: string, bookmark: string | null | undefined): string {
  return JSON.stringify(['folder', path, '', bookmark ?? '']);
}
