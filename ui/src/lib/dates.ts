// Saved dates as the user's locale writes them.

export function parseTimestamp(text: string): Date | null {
  const time = Date.parse(text);
  return Number.isNaN(time) ? null : new Date(time);
}

const shortDate = new Intl.DateTimeFormat(undefined, { month: 'short', day: 'numeric' });
const fullDateTime = new Intl.DateTimeFormat(undefined, { dateStyle: 'full', timeStyle: 'short' });

export function savedLabel(updatedAt: string): { text: string; title?: string } {
  const date = parseTimestamp(updatedAt);
  if (!date) return { text: 'Saved locally' };
  return { text: `Saved ${shortDate.format(date)}`, title: fullDateTime.format(date) };
}
