// Runs saves one at a time: each starts after every earlier one has settled, whether it
// succeeded or failed. Across windows, each runs under an exclusive named lock when the page has
// a lock service.

export const WRITE_LOCK_NAME = 'quillmar-workspace-write';

export interface LockService {
  request<T>(name: string, options: { mode: 'exclusive' }, task: () => Promise<T>): Promise<T>;
}

export class WriteQueue {
  private tail: Promise<unknown> = Promise.resolve();

  constructor(private readonly locks: LockService | null) {}

  run<T>(task: () => Promise<T>): Promise<T> {
    const locked = (): Promise<T> => (this.locks ? this.locks.request(WRITE_LOCK_NAME, { mode: 'exclusive' }, task) : task());
    const result = this.tail.then(locked, locked);
    // The queue goes on after a failure; the failure belongs to this task's caller.
    this.tail = result.catch(() => undefined);
    return result;
  }
}
