// Random version-4 UUIDs in lower-case text. `crypto.randomUUID` exists only in secure contexts,
// so the custom-scheme page of the desktop shell may lack it: fall back to random bytes.

export function newId(): string {
  const c = globalThis.crypto;
  if (typeof c.randomUUID === 'function') return c.randomUUID();
  const bytes = c.getRandomValues(new Uint8Array(16));
  bytes[6] = (bytes[6] & 0x0f) | 0x40;
  bytes[8] = (bytes[8] & 0x3f) | 0x80;
  const hex = Array.from(bytes, (b) => b.toString(16).padStart(2, '0')).join('');
  return `${hex.slice(0, 8)}-${hex.slice(8, 12)}-${hex.slice(12, 16)}-${hex.slice(16, 20)}-${hex.slice(20)}`;
}

/** The current time as ISO 8601 in UTC with milliseconds, e.g. 2026-10-01T09:00:00.000Z. */
export function nowTimestamp(): string {
  return new Date().toISOString();
}
