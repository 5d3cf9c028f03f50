// A release as the update check reports it.

export interface Release {
  version: string;
  notes: string[];
}

/** The answer of `check_app_updates`. */
export interface UpdateCheck {
  currentVersion: string;
  release: Release;
}

/** Checks the answer of `check_app_updates` once, where it enters the page. */
export function decodeUpdateCheck(value: unknown): UpdateCheck | null {
  if (typeof value !== 'object' || value === null) return null;
  const { currentVersion, release } = value as Record<string, unknown>;
  if (typeof currentVersion !== 'string' || typeof release !== 'object' || release === null) return null;
  const { version, notes } = release as Record<string, unknown>;
  if (typeof version !== 'string' || !Array.isArray(notes)) return null;
  if (!notes.every((note): note is string => typeof note === 'string')) return null;
  return { currentVersion, release: { version, notes } };
}
