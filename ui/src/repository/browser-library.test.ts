import { describe, expect, it } from 'vitest';
import { BrowserLibrary, DUPLICATE_IDS, LIBRARY_KEY, UNSUPPORTED_DATA } from './browser-library';
import type { TextStorage } from './browser-library';
import { fixtureWorkspace } from '../model/test-fixtures';
import { messages } from '../model/workspace-check';

class MemoryStorage implements TextStorage {
  writes = 0;
  constructor(public readonly entries = new Map<string, string>()) {}
  getItem(key: string): string | null {
    return this.entries.get(key) ?? null;
  }
  setItem(key: string, value: string): void {
    this.writes++;
    this.entries.set(key, value);
  }
}

function storedWith(text: string): MemoryStorage {
  return new MemoryStorage(new Map([[LIBRARY_KEY, text]]));
}

function failureOf(run: () => unknown): unknown {
  try {
    run();
  } catch (error) {
    return error;
  }
  return 'no failure';
}

describe('BrowserLibrary.read', () => {
  it('seeds an empty library with the first three samples and a second reader sees them', () => {
    const storage = new MemoryStorage();
    const first = new BrowserLibrary(storage).read();
    expect(first.map((w) => w.name)).toEqual(['Development', 'Job Hunting', 'Design']);
    const stored = JSON.parse(storage.getItem(LIBRARY_KEY)!);
    expect(stored.version).toBe(1);
    expect(new BrowserLibrary(storage).read()).toEqual(first);
    expect(storage.writes).toBe(1);
  });

  it('builds the samples as documented', () => {
    const [dev, jobs, design] = new BrowserLibrary(new MemoryStorage()).read();
    expect(dev.applications.map((a) => a.id)).toEqual(['dev-app-0', 'dev-app-1', 'dev-app-2', 'dev-app-3']);
    expect(dev.websites).toEqual([{ id: 'dev-web-0', url: 'https://github.com', label: 'github.com' }]);
    expect(dev.folders).toEqual([{ id: 'dev-folder', path: '~/Projects' }]);
    expect(jobs.folders[0].path).toBe('~/Documents');
    expect(design.folders).toEqual([]);
    expect(dev).toMatchObject({
      accent: 'persimmon',
      snapshot: null,
      createdAt: '2026-10-01T09:00:00Z',
      updatedAt: '2026-10-01T09:00:00Z',
    });
  });

  it.each<[string, string, string]>([
    ['version 2', JSON.stringify({ version: 2, items: [] }), UNSUPPORTED_DATA],
    ['no items', JSON.stringify({ version: 1 }), UNSUPPORTED_DATA],
    ['version as text', JSON.stringify({ version: '1', items: [] }), UNSUPPORTED_DATA],
    ['JSON null', 'null', UNSUPPORTED_DATA],
    ['two items with one id', JSON.stringify({ version: 1, items: [fixtureWorkspace(), fixtureWorkspace()] }), DUPLICATE_IDS],
    ['an item failing the check', JSON.stringify({ version: 1, items: [fixtureWorkspace({ icon: 'x' })] }), messages.icon],
  ])('fails on %s and leaves the stored text unchanged', (_description, text, message) => {
    const storage = storedWith(text);
    const library = new BrowserLibrary(storage);
    expect(failureOf(() => library.read())).toBe(message);
    expect(failureOf(() => library.save(fixtureWorkspace({ id: 'new' })))).toBe(message);
    expect(failureOf(() => library.remove('w1'))).toBe(message);
    expect(storage.getItem(LIBRARY_KEY)).toBe(text);
    expect(storage.writes).toBe(0);
  });

  it('fails with the JSON reader message for text that is not JSON', () => {
    const storage = storedWith('{oops');
    const failure = failureOf(() => new BrowserLibrary(storage).read());
    expect(typeof failure).toBe('string');
    expect(failure).toMatch(/JSON/);
    expect(storage.writes).toBe(0);
  });

  it('replaces in place, appends new ones and removes even an absent id', () => {
    const storage = storedWith(JSON.stringify({ version: 1, items: [fixtureWorkspace({ id: 'a' }), fixtureWorkspace({ id: 'b' })] }));
    const library = new BrowserLibrary(storage);
    library.save(fixtureWorkspace({ id: 'a', name: 'Renamed' }));
    library.save(fixtureWorkspace({ id: 'c' }));
    expect(library.read().map((w) => `${w.id}:${w.name}`)).toEqual(['a:Renamed', 'b:Writing', 'c:Writing']);
    library.remove('b');
    library.remove('missing');
    expect(library.read().map((w) => w.id)).toEqual(['a', 'c']);
    expect(storage.writes).toBe(4);
  });
});
