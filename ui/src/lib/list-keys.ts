// Keyboard movement in a list of choices (a menu, a list box): the arrow keys step with wrapping,
// Home and End jump to the ends.

/** The index the key moves the focus to from `at` (-1 when no item has it) among `count` items: -1 in an empty list, null for a key that does not move. */
export function listKeyTarget(key: string, at: number, count: number): number | null {
  const targets: Record<string, () => number> = {
    ArrowDown: () => (at + 1) % count,
    ArrowUp: () => (at - 1 + count) % count,
    Home: () => 0,
    End: () => count - 1,
  };
  if (!(key in targets)) return null;
  return count === 0 ? -1 : targets[key]();
}
