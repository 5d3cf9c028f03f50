import { describe, expect, it } from 'vitest';
import { ARTWORK_CANCELED, ArtworkCache } from './artwork-cache';
import { APPLICATION_ICON_LIMITS, RESOURCE_ARTWORK_LIMITS } from './artwork-sources';

/** A loading function the test finishes by hand, counting how often it was started. */
function heldLoader() {
  const started: string[] = [];
  const pending = new Map<string, { resolve: (value: string) => void; reject: (failure: string) => void }>();
  return {
    started,
    for: (key: string) => () =>
      new Promise<string>((resolve, reject) => {
        started.push(key);
        pending.set(key, { resolve, reject });
      }),
    succeed: (key: string, value = `data:image/png;base64,${key}`) => pending.get(key)!.resolve(value),
    fail: (key: string, failure: string) => pending.get(key)!.reject(failure),
  };
}

const settle = () => new Promise((done) => setTimeout(done, 0));

function clock() {
  let time = 1_000;
  return { now: () => time, advance: (ms: number) => (time += ms) };
}

describe('ArtworkCache', () => {
  it('makes one call for eight callers of one key and answers all of them', async () => {
    const cache = new ArtworkCache(APPLICATION_ICON_LIMITS);
    const loader = heldLoader();
    const answers = Array.from({ length: 8 }, () => cache.load('safari', loader.for('safari')));
    loader.succeed('safari', 'data:image/png;base64,AAAA');
    expect(await Promise.all(answers)).toEqual(Array(8).fill('data:image/png;base64,AAAA'));
    expect(loader.started).toEqual(['safari']);
    await expect(cache.load('safari', loader.for('safari'))).resolves.toBe('data:image/png;base64,AAAA');
    expect(loader.started).toEqual(['safari']);
  });

  it('evicts the least recently used icon when a new one exceeds the capacity', async () => {
    const cache = new ArtworkCache(APPLICATION_ICON_LIMITS);
    const store = (key: string) => cache.load(key, async () => `data:image/png;base64,${key}`);
    for (let i = 0; i < 299; i += 1) await store(`app-${i}`);
    expect(cache.size).toBe(256);
    expect(cache.peek('app-42')).toBeUndefined();
    // Reading the oldest entry makes it the newest, so the next oldest goes instead.
    expect(cache.peek('app-43')).toBe('data:image/png;base64,app-43');
    await store('app-299');
    expect(cache.size).toBe(256);
    expect(cache.peek('app-43')).toBeDefined();
    expect(cache.peek('app-44')).toBeUndefined();
    expect(cache.peek('app-299')).toBeDefined();
  });

  it('runs at most four jobs and starts the queued ones in arrival order', async () => {
    const cache = new ArtworkCache(RESOURCE_ARTWORK_LIMITS);
    const loader = heldLoader();
    const keys = ['a', 'b', 'c', 'd', 'e', 'f'];
    const outcomes = Promise.allSettled(keys.map((key) => cache.load(key, loader.for(key))));
    expect(loader.started).toEqual(['a', 'b', 'c', 'd']);
    loader.succeed('c');
    await settle();
    expect(loader.started).toEqual(['a', 'b', 'c', 'd', 'e']);
    loader.fail('a', 'Website icon unavailable');
    await settle();
    expect(loader.started).toEqual(keys);
    for (const key of ['b', 'd', 'e', 'f']) loader.succeed(key);
    expect((await outcomes).map((o) => o.status)).toEqual(['rejected', 'fulfilled', 'fulfilled', 'fulfilled', 'fulfilled', 'fulfilled']);
  });

  it('forgets a queued job whose only caller leaves before it starts', async () => {
    const cache = new ArtworkCache(APPLICATION_ICON_LIMITS);
    const loader = heldLoader();
    const busy = ['a', 'b', 'c', 'd'].map((key) => cache.load(key, loader.for(key)));
    const leaving = new AbortController();
    const answer = cache.load('e', loader.for('e'), leaving.signal);
    leaving.abort();
    await expect(answer).rejects.toBe(ARTWORK_CANCELED);
    ['a', 'b', 'c', 'd'].forEach((key) => loader.succeed(key));
    await Promise.all(busy);
    await settle();
    expect(loader.started).toEqual(['a', 'b', 'c', 'd']);
    // A later request starts a job of its own.
    const again = cache.load('e', loader.for('e'));
    expect(loader.started).toEqual(['a', 'b', 'c', 'd', 'e']);
    loader.succeed('e');
    await expect(again).resolves.toBe('data:image/png;base64,e');
  });

  it('keeps a queued job while another caller still waits for it', async () => {
    const cache = new ArtworkCache(APPLICATION_ICON_LIMITS);
    const loader = heldLoader();
    ['a', 'b', 'c', 'd'].forEach((key) => void cache.load(key, loader.for(key)));
    const leaving = new AbortController();
    const left = cache.load('e', loader.for('e'), leaving.signal);
    const staying = cache.load('e', loader.for('e'));
    leaving.abort();
    await expect(left).rejects.toBe(ARTWORK_CANCELED);
    loader.succeed('a');
    await settle();
    expect(loader.started).toContain('e');
    loader.succeed('e');
    await expect(staying).resolves.toBe('data:image/png;base64,e');
  });

  it('stores the result of a started job even when every caller has left', async () => {
    const cache = new ArtworkCache(APPLICATION_ICON_LIMITS);
    const loader = heldLoader();
    const leaving = new AbortController();
    const answer = cache.load('notes', loader.for('notes'), leaving.signal);
    leaving.abort();
    await expect(answer).rejects.toBe(ARTWORK_CANCELED);
    loader.succeed('notes');
    await settle();
    expect(cache.peek('notes')).toBe('data:image/png;base64,notes');
    await expect(cache.load('notes', loader.for('notes'))).resolves.toBe('data:image/png;base64,notes');
    expect(loader.started).toEqual(['notes']);
  });

  it('refuses a caller whose signal is already cancelled, without loading', async () => {
    const cache = new ArtworkCache(APPLICATION_ICON_LIMITS);
    const loader = heldLoader();
    await expect(cache.load('a', loader.for('a'), AbortSignal.abort())).rejects.toBe(ARTWORK_CANCELED);
    expect(loader.started).toEqual([]);
  });

  it.each([
    ['website and folder artwork', RESOURCE_ARTWORK_LIMITS, true],
    ['application icons', APPLICATION_ICON_LIMITS, false],
  ])('keeps failures of %s for one minute: %s', async (_kind, limits, kept) => {
    const time = clock();
    const cache = new ArtworkCache(limits, time.now);
    let calls = 0;
    const failing = async () => {
      calls += 1;
      throw `Failure ${calls}`;
    };
    await expect(cache.load('k', failing)).rejects.toBe('Failure 1');
    time.advance(59_999);
    await expect(cache.load('k', failing)).rejects.toBe(kept ? 'Failure 1' : 'Failure 2');
    time.advance(1);
    await expect(cache.load('k', failing)).rejects.toBe(kept ? 'Failure 2' : 'Failure 3');
    expect(cache.peek('k')).toBeUndefined();
  });

  it('serves a picture for thirty minutes, then loads it again', async () => {
    const time = clock();
    const cache = new ArtworkCache(RESOURCE_ARTWORK_LIMITS, time.now);
    let calls = 0;
    const load = async () => `data:image/png;base64,${(calls += 1)}`;
    await cache.load('k', load);
    time.advance(1_799_999);
    expect(cache.peek('k')).toBe('data:image/png;base64,1');
    time.advance(1);
    expect(cache.peek('k')).toBeUndefined();
    await expect(cache.load('k', load)).resolves.toBe('data:image/png;base64,2');
  });

  it('drops every entry on clear while a running job goes on and stores its result', async () => {
    const cache = new ArtworkCache(APPLICATION_ICON_LIMITS);
    const loader = heldLoader();
    await cache.load('old', async () => 'data:image/png;base64,old');
    const running = cache.load('new', loader.for('new'));
    cache.clear();
    expect(cache.peek('old')).toBeUndefined();
    loader.succeed('new');
    await expect(running).resolves.toBe('data:image/png;base64,new');
    expect(cache.peek('new')).toBe('data:image/png;base64,new');
  });

  it('turns a loading function that throws at once into a failure of its callers', async () => {
    const cache = new ArtworkCache(RESOURCE_ARTWORK_LIMITS);
    const throwing = () => {
      throw new Error('Bridge unavailable');
    };
    await expect(cache.load('k', throwing)).rejects.toBe('Bridge unavailable');
    // The slot it held is free again.
    const loader = heldLoader();
    ['a', 'b', 'c', 'd'].forEach((key) => void cache.load(key, loader.for(key)));
    expect(loader.started).toHaveLength(4);
  });
});
