// Saved dates as the user's locale writes them.

export function parseTimestamp(text: string): Date | null {
  const time = Date.parse(text);
  return Number.isNaN(time) ? null : new Date(time);
}

const shortDate = new Intl.DateTimeFormat(undefined, { month: 'short', day: 'numeric' });
const shortDateTime = new Intl.DateTimeFormat(undefined, { month: 'short', day: 'numeric', hour: 'numeric', minute: '2-digit' });
const fullDateTime = new Intl.DateTimeFormat(undefined, { dateStyle: 'full', timeStyle: 'short' });

export function savedLabel(updatedAt: string): { text: string; title?: string } {
  const date = parseTimestamp(updatedAt);
  if (!date) return { text: 'Saved locally' };
  return { text: `Saved ${shortDate.format(date)}`, title: fullDateTime.format(date) };
}

/** "Captured Dec 17, 9:00 AM", with the full date as its title; a capture is often redone the same day. */
export function capturedLabel(capturedAt: string): { text: string; title?: string } {
  const date = parseTimestamp(capturedAt);
  if (!date) return { text: 'Captured' };
  return { text: `Captured ${shortDateTime.format(date)}`, title: fullDateTime.format(date) };
}
