// Ticked entries of a picking list, by id.

export type Ticks = ReadonlySet<string>;

export function withTick(ticks: Ticks, id: string, ticked: boolean): Ticks {
  const next = new Set(ticks);
  if (ticked) next.add(id);
  else next.delete(id);
  return next;
}

/** Whether the row may change: a ticked row always, an unticked one only while there is room. */
export function canToggle(ticks: Ticks, id: string, room: number): boolean {
  return ticks.has(id) || ticks.size < room;
}
