// A small cache of pictures keyed by text: a bounded number of entries kept in recency order, one
// shared job per key, at most a few jobs running at once and the rest queued in arrival order.
// A caller can leave through its abort signal; a job nobody waits for any more is dropped before
// it starts, but once started it runs to the end and its picture is kept for the next caller.

import { failureMessage } from '../lib/failure';

export const ARTWORK_CANCELED = 'Artwork request canceled';

export interface ArtworkCacheLimits {
  /** Jobs running at once. */
  running: number;
  /** Entries kept; the least recently used go first. */
  capacity: number;
  successLifetimeMs: number;
  /** Null: failures are not kept, the next request tries again. */
  failureLifetimeMs: number | null;
}

type Outcome = { ok: true; value: string } | { ok: false; failure: string };

interface Entry {
  outcome: Outcome;
  expires: number;
}

interface Caller {
  settle(outcome: Outcome): void;
}

interface Job {
  key: string;
  load: () => Promise<string>;
  callers: Set<Caller>;
  started: boolean;
}

export class ArtworkCache {
  /** Map order is recency order: the first entry is the least recently used. */
  private readonly entries = new Map<string, Entry>();
  private readonly jobs = new Map<string, Job>();
  private readonly queue: Job[] = [];
  private running = 0;

  constructor(
    private readonly limits: ArtworkCacheLimits,
    private readonly now: () => number = Date.now,
  ) {}

  /** The stored picture, when a live successful entry exists; reading it makes it the newest. */
  peek(key: string): string | undefined {
    const outcome = this.live(key);
    return outcome?.ok ? outcome.value : undefined;
  }

  /** Drops every entry; running and queued jobs go on and store their results. */
  clear(): void {
    this.entries.clear();
  }

  /** The picture for the key, loading it with `load` when it is not stored. Rejects with one message. */
  load(key: string, load: () => Promise<string>, signal?: AbortSignal): Promise<string> {
    if (signal?.aborted) return Promise.reject(ARTWORK_CANCELED);
    const stored = this.live(key);
    if (stored) return stored.ok ? Promise.resolve(stored.value) : Promise.reject(stored.failure);

    let job = this.jobs.get(key);
    if (!job) {
      job = { key, load, callers: new Set(), started: false };
      this.jobs.set(key, job);
      this.queue.push(job);
    }
    const promise = this.join(job, signal);
    this.startQueued();
    return promise;
  }

  /** Entries held now (for tests and measurements). */
  get size(): number {
    return this.entries.size;
  }

  /** A live entry's outcome, made the newest; an expired entry is dropped. */
  private live(key: string): Outcome | undefined {
    const entry = this.entries.get(key);
    if (!entry) return undefined;
    this.entries.delete(key);
    if (entry.expires <= this.now()) return undefined;
    this.entries.set(key, entry);
    return entry.outcome;
  }

  private store(key: string, outcome: Outcome, lifetimeMs: number): void {
    this.entries.delete(key);
    this.entries.set(key, { outcome, expires: this.now() + lifetimeMs });
    for (const oldest of this.entries.keys()) {
      if (this.entries.size <= this.limits.capacity) break;
      this.entries.delete(oldest);
    }
  }

  private join(job: Job, signal: AbortSignal | undefined): Promise<string> {
    return new Promise<string>((resolve, reject) => {
      const leave = () => {
        job.callers.delete(caller);
        reject(ARTWORK_CANCELED);
        if (!job.started && job.callers.size === 0) this.forget(job);
      };
      const caller: Caller = {
        settle: (outcome) => {
          signal?.removeEventListener('abort', leave);
          if (outcome.ok) resolve(outcome.value);
          else reject(outcome.failure);
        },
      };
      job.callers.add(caller);
      signal?.addEventListener('abort', leave, { once: true });
    });
  }

  private forget(job: Job): void {
    this.jobs.delete(job.key);
    const index = this.queue.indexOf(job);
    if (index >= 0) this.queue.splice(index, 1);
  }

  private startQueued(): void {
    while (this.running < this.limits.running && this.queue.length > 0) {
      const job = this.queue.shift()!;
      if (job.callers.size === 0) {
        this.jobs.delete(job.key);
        continue;
      }
      this.start(job);
    }
  }

  private start(job: Job): void {
    job.started = true;
    this.running += 1;
    let loading: Promise<string>;
    try {
      loading = job.load();
    } catch (error) {
      loading = Promise.reject(error);
    }
    loading.then(
      (value) => this.finish(job, { ok: true, value }),
      (error: unknown) => this.finish(job, { ok: false, failure: failureMessage(error) }),
    );
  }

  private finish(job: Job, outcome: Outcome): void {
    this.jobs.delete(job.key);
    this.running -= 1;
    if (outcome.ok) this.store(job.key, outcome, this.limits.successLifetimeMs);
    else if (this.limits.failureLifetimeMs !== null) this.store(job.key, outcome, this.limits.failureLifetimeMs);
    for (const caller of job.callers) caller.settle(outcome);
    job.callers.clear();
    this.startQueued();
  }
}
