// Work for after the next frame has been painted: the animation frame comes before the paint, the
// task queued from it runs after.

export function afterNextPaint(work: () => void): void {
  requestAnimationFrame(() => setTimeout(work));
}
