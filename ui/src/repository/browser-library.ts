// The browser-mode workspace library: one local-storage entry holding { version: 1, items }.
// A read that fails never writes, so an unreadable library is never overwritten.

import { failureMessage } from '../lib/failure';
import { asLoadedWorkspace } from '../model/loaded-check';
import { SEED_SAMPLE_COUNT, sampleWorkspaces } from '../model/samples';
import type { Workspace } from '../model/workspace';

export const LIBRARY_KEY = 'quillmar.workspaces.v1';
export const UNSUPPORTED_DATA = 'Unsupported saved data. Your existing data has not been changed.';
export const DUPLICATE_IDS = 'Duplicate saved workspace identifiers.';

/** The part of the Web Storage interface the library uses. */
export interface TextStorage {
  getItem(key: string): string | null;
  setItem(key: string, value: string): void;
}

export class BrowserLibrary {
  constructor(private readonly storage: TextStorage) {}

  /** Reads every workspace; throws one message string on failure. */
  read(): Workspace[] {
    const text = this.storage.getItem(LIBRARY_KEY);
    if (text === null) {
      const seeded = sampleWorkspaces().slice(0, SEED_SAMPLE_COUNT);
      this.write(seeded);
      return seeded;
    }
    let parsed: unknown;
    try {
      parsed = JSON.parse(text);
    } catch (error) {
      throw failureMessage(error);
    }
    const library = parsed as { version?: unknown; items?: unknown } | null;
    if (typeof library !== 'object' || library === null || library.version !== 1 || !Array.isArray(library.items)) {
      throw UNSUPPORTED_DATA;
    }
    const items = library.items.map(asLoadedWorkspace);
    const ids = new Set(items.map((w) => w.id));
    if (ids.size !== items.length) throw DUPLICATE_IDS;
    return items;
  }

  /** Replaces the entry with the same id in place, or appends. */
  save(workspace: Workspace): void {
    const items = this.read();
    const index = items.findIndex((w) => w.id === workspace.id);
    if (index >= 0) items[index] = workspace;
    else items.push(workspace);
    this.write(items);
  }

  /** Rewrites the library without that id, also when the id is not present. */
  remove(id: string): void {
    this.write(this.read().filter((w) => w.id !== id));
  }

  private write(items: Workspace[]): void {
    try {
      this.storage.setItem(LIBRARY_KEY, JSON.stringify({ version: 1, items }));
    } catch (error) {
      throw failureMessage(error);
    }
  }
}
