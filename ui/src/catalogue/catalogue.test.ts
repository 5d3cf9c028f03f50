import { afterEach, describe, expect, it, vi } from 'vitest';
import type { Discovery, InstalledApplication } from '../model/applications';
import { buildCatalogue, loadCatalogue, loadedCatalogue, lookupApplication, onForcedCatalogueLoad, resetCatalogue } from './catalogue';
import type { ApplicationIdentity } from '../model/applications';

const app = (id: string, name: string, bundleId: string | null, path: string): InstalledApplication => ({ id, name, bundleId, path });

const discovery = (...applications: InstalledApplication[]): Discovery => ({ applications, warnings: [] });

/** A discovery the test answers by hand, counting the requests. */
function heldDiscovery() {
  const answers: { resolve: (d: Discovery) => void; reject: (m: string) => void }[] = [];
  const discover = vi.fn(() => new Promise<Discovery>((resolve, reject) => answers.push({ resolve, reject })));
  return { discover, answer: (index: number) => answers[index] };
}

afterEach(() => resetCatalogue());

describe('loadCatalogue', () => {
  it('shares one request between callers and keeps its result', async () => {
    const held = heldDiscovery();
    resetCatalogue(held.discover);
    const first = loadCatalogue();
    const second = loadCatalogue();
    expect(second).toBe(first);
    expect(loadedCatalogue()).toBeNull();
    held.answer(0).resolve(discovery(app('a', 'Notes', null, '/n.desktop')));
    const catalogue = await first;
    expect(loadedCatalogue()).toBe(catalogue);
    await loadCatalogue();
    expect(held.discover).toHaveBeenCalledTimes(1);
  });

  it('forgets a failed request so that the next load tries again, keeping the last catalogue', async () => {
    const held = heldDiscovery();
    resetCatalogue(held.discover);
    const first = loadCatalogue();
    held.answer(0).resolve(discovery(app('a', 'Notes', null, '/n.desktop')));
    const shown = await first;
    const failing = loadCatalogue(true);
    held.answer(1).reject('Discovery interrupted');
    await expect(failing).rejects.toBe('Discovery interrupted');
    expect(loadedCatalogue()).toBe(shown);
    const retry = loadCatalogue();
    expect(held.discover).toHaveBeenCalledTimes(3);
    held.answer(2).resolve(discovery());
    await expect(retry).resolves.toMatchObject({ discovery: { applications: [] } });
  });

  it('asks anew on a forced load, tells the listeners, and never lets an older answer replace a newer one', async () => {
    const held = heldDiscovery();
    resetCatalogue(held.discover);
    const listener = vi.fn();
    const stop = onForcedCatalogueLoad(listener);
    const older = loadCatalogue();
    expect(listener).not.toHaveBeenCalled();
    const newer = loadCatalogue(true);
    expect(listener).toHaveBeenCalledTimes(1);
    expect(held.discover).toHaveBeenCalledTimes(2);
    held.answer(1).resolve(discovery(app('new', 'New', null, '/new.desktop')));
    await newer;
    held.answer(0).resolve(discovery(app('old', 'Old', null, '/old.desktop')));
    await older;
    expect(loadedCatalogue()?.discovery.applications.map((a) => a.id)).toEqual(['new']);
    expect(await loadCatalogue()).toBe(await newer);
    stop();
    void loadCatalogue(true).catch(() => {});
    expect(listener).toHaveBeenCalledTimes(1);
  });

  it('fails in browser mode with its own message', async () => {
    await expect(loadCatalogue()).rejects.toBe('Open Quillmar for Mac to discover installed applications.');
  });
});

describe('lookupApplication', () => {
  const catalogue = buildCatalogue(
    discovery(
      app('notes', 'Notes', 'com.apple.Notes', '/System/Applications/Notes.app'),
      app('notes-copy', 'notes', 'com.apple.Notes', '/Users/zoe/Notes.app'),
      app('code', 'Code', null, '/usr/share/applications/code.desktop'),
      app('code-2', 'CODE', null, '/opt/code.desktop'),
    ),
  );

  it.each<[string, ApplicationIdentity, string | undefined]>([
    ['by path', { name: 'Anything', bundleId: 'com.apple.Notes', path: '/Users/zoe/Notes.app' }, 'notes-copy'],
    ['by path only, when the path is not known', { name: 'Notes', bundleId: 'com.apple.Notes', path: '/Gone/Notes.app' }, undefined],
    ['by bundle ID, the first entry with it', { name: 'Anything', bundleId: 'com.apple.Notes', path: null }, 'notes'],
    ['by bundle ID only, when it is not known', { name: 'Notes', bundleId: 'org.example.notes' }, undefined],
    ['by lower-cased name, the first entry with it', { name: 'NOTES' }, 'notes'],
    ['by name also among applications without bundle ID', { name: 'code', bundleId: null, path: '' }, 'code'],
    ['by name, finding nothing', { name: 'Figma' }, undefined],
  ])('finds an application %s', (_name, application, id) => {
    expect(lookupApplication(catalogue, application)?.id).toBe(id);
  });
});
