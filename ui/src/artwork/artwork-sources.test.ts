import { afterEach, describe, expect, it, vi } from 'vitest';
import { loadCatalogue, loadedCatalogue, onForcedCatalogueLoad, resetCatalogue } from '../catalogue/catalogue';
import { buildCatalogue } from '../catalogue/catalogue';
import type { Discovery } from '../model/applications';
import { ARTWORK_BROWSER_MODE, INVALID_ARTWORK, INVALID_WEBSITE_URL, NOT_INSTALLED, createArtworkSources } from './artwork-sources';
import type { CatalogueAccess } from './artwork-sources';

const ICON = 'data:image/png;base64,iVBORw0KGgo=';
const PNG_HINT = `data:image/png;base64,${Buffer.from([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a, 0, 0]).toString('base64')}`;
const JPEG_AS_PNG = `data:image/png;base64,${Buffer.from([0xff, 0xd8, 0xff, 0xe0, 0, 0x10]).toString('base64')}`;

const discovery: Discovery = {
  applications: [
    { id: 'app-safari', name: 'Safari', bundleId: 'com.apple.Safari', path: '/Applications/Safari.app' },
    { id: 'app-notes', name: 'Notes', bundleId: 'com.apple.Notes', path: '/System/Applications/Notes.app' },
  ],
  warnings: [],
};

function fixedCatalogue(load = () => Promise.resolve(buildCatalogue(discovery))): CatalogueAccess {
  let loaded: ReturnType<CatalogueAccess['loaded']> = null;
  return {
    load: () => load().then((catalogue) => (loaded = catalogue)),
    loaded: () => loaded,
    onForcedLoad: () => () => {},
  };
}

function sources({ desktop = true, reply = ICON, catalogue = fixedCatalogue() } = {}) {
  const commands = {
    application_icon: vi.fn(async () => reply),
    website_icon: vi.fn(async () => reply),
    folder_icon: vi.fn(async () => reply),
  };
  return { commands, artwork: createArtworkSources({ desktop, commands, catalogue }) };
}

describe('website artwork', () => {
  it.each([
    ['no hint', 'https://github.com/org/repo?tab=1#top', undefined, { url: 'https://github.com' }],
    ['a port kept in the origin', 'http://localhost:8443/x', null, { url: 'http://localhost:8443' }],
    [
      'an address hint',
      'https://docs.example.com/a',
      '/f.png#x',
      { url: 'https://docs.example.com', favicon: 'https://docs.example.com/f.png' },
    ],
    ['a PNG hint with a JPEG signature, ignored', 'https://docs.example.com/a', JPEG_AS_PNG, { url: 'https://docs.example.com' }],
    [
      'a hint with credentials, ignored',
      'https://docs.example.com/a',
      'https://u:p@cdn.example.net/f.ico',
      { url: 'https://docs.example.com' },
    ],
  ])('asks the backend for the origin: %s', async (_name, url, hint, args) => {
    const { commands, artwork } = sources();
    await expect(artwork.loadWebsite(url, hint)).resolves.toBe(ICON);
    expect(commands.website_icon).toHaveBeenCalledExactlyOnceWith(args);
  });

  it('uses an accepted inline hint as it is, without asking the backend, even in browser mode', async () => {
    for (const desktop of [true, false]) {
      const { commands, artwork } = sources({ desktop });
      await expect(artwork.loadWebsite('https://a.test/', PNG_HINT)).resolves.toBe(PNG_HINT);
      expect(commands.website_icon).not.toHaveBeenCalled();
      expect(artwork.peekWebsite('https://a.test/', PNG_HINT)).toBe(PNG_HINT);
    }
  });

  it('shares one request between the pages of one site', async () => {
    const { commands, artwork } = sources();
    await Promise.all([artwork.loadWebsite('https://a.test/one'), artwork.loadWebsite('https://a.test/two?q')]);
    expect(commands.website_icon).toHaveBeenCalledTimes(1);
    expect(artwork.peekWebsite('https://a.test/three')).toBe(ICON);
    expect(artwork.peekWebsite('https://b.test/')).toBeUndefined();
  });

  it.each([
    ['a bare host name', 'github.com'],
    ['an ftp address', 'ftp://files.example.com/'],
    ['a user name', 'https://zoe@example.com/'],
    ['a password', 'https://:pw@example.com/'],
    ['a file address', 'file:///home/zoe'],
    ['nothing', ''],
  ])('refuses %s with "Invalid website URL" and no backend call', async (_name, url) => {
    const { commands, artwork } = sources();
    await expect(artwork.loadWebsite(url)).rejects.toBe(INVALID_WEBSITE_URL);
    expect(artwork.peekWebsite(url)).toBeUndefined();
    expect(commands.website_icon).not.toHaveBeenCalled();
  });

  it.each(['https://evil.test/x.png', 'data:text/html;base64,PGI+', ''])(
    'refuses a reply that is not an image data URL: %j',
    async (reply) => {
      const { artwork } = sources({ reply });
      await expect(artwork.loadWebsite('https://a.test/')).rejects.toBe(INVALID_ARTWORK);
    },
  );
});

describe('folder artwork', () => {
  it.each([
    ['a folder without bookmark', { path: '~/Projects' }, { path: '~/Projects' }],
    ['a bookmark without a security flag', { path: '/p', bookmark: 'Ym0=' }, { path: '/p', bookmark: 'Ym0=', securityScoped: false }],
    ['a scoped bookmark', { path: '/p', bookmark: 'Ym0=', securityScoped: true }, { path: '/p', bookmark: 'Ym0=', securityScoped: true }],
    ['a null bookmark', { path: '/p', bookmark: null, securityScoped: false }, { path: '/p' }],
  ])('asks the backend with %s', async (_name, folder, args) => {
    const { commands, artwork } = sources();
    await expect(artwork.loadFolder(folder)).resolves.toBe(ICON);
    expect(commands.folder_icon).toHaveBeenCalledExactlyOnceWith(args);
    expect(artwork.peekFolder(folder)).toBe(ICON);
  });

  it('keeps the artwork of one path under each bookmark apart', async () => {
    const { commands, artwork } = sources();
    await artwork.loadFolder({ path: '/p', bookmark: 'b25l' });
    await artwork.loadFolder({ path: '/p', bookmark: 'dHdv' });
    expect(commands.folder_icon).toHaveBeenCalledTimes(2);
  });
});

describe('browser mode', () => {
  it('fails website and folder artwork without calling the backend', async () => {
    const { commands, artwork } = sources({ desktop: false });
    await expect(artwork.loadWebsite('https://a.test/')).rejects.toBe(ARTWORK_BROWSER_MODE);
    await expect(artwork.loadFolder({ path: '/p' })).rejects.toBe(ARTWORK_BROWSER_MODE);
    expect(commands.website_icon).not.toHaveBeenCalled();
    expect(commands.folder_icon).not.toHaveBeenCalled();
  });
});

describe('application icons', () => {
  it('finds the catalogue entry and asks for its icon once for every caller', async () => {
    const { commands, artwork } = sources();
    const byPath = { name: 'Safari', bundleId: null, path: '/Applications/Safari.app' };
    const byBundle = { name: 'Browser', bundleId: 'com.apple.Safari' };
    const byName = { name: 'safari' };
    await expect(Promise.all([byPath, byBundle, byName].map((app) => artwork.loadApplicationIcon(app)))).resolves.toEqual([
      ICON,
      ICON,
      ICON,
    ]);
    expect(commands.application_icon).toHaveBeenCalledExactlyOnceWith({ id: 'app-safari' });
    expect(artwork.peekApplicationIcon(byName)).toBe(ICON);
  });

  it.each([
    ['a path the catalogue does not hold', { name: 'Safari', bundleId: 'com.apple.Safari', path: '/Applications/Old Safari.app' }],
    ['an unknown bundle ID', { name: 'Notes', bundleId: 'org.example.notes' }],
    ['an unknown name', { name: 'Figma' }],
  ])('fails for %s without asking the backend', async (_name, application) => {
    const { commands, artwork } = sources();
    await expect(artwork.loadApplicationIcon(application)).rejects.toBe(NOT_INSTALLED);
    expect(artwork.peekApplicationIcon(application)).toBeUndefined();
    expect(commands.application_icon).not.toHaveBeenCalled();
  });

  it('passes a catalogue failure on as the icon failure', async () => {
    const { artwork } = sources({ catalogue: fixedCatalogue(() => Promise.reject('Applications folder unreadable')) });
    await expect(artwork.loadApplicationIcon({ name: 'Notes' })).rejects.toBe('Applications folder unreadable');
  });

  it('does not keep a failed icon: the next request asks again', async () => {
    const { commands, artwork } = sources();
    commands.application_icon.mockRejectedValueOnce('Cannot draw application icon');
    await expect(artwork.loadApplicationIcon({ name: 'Notes' })).rejects.toBe('Cannot draw application icon');
    await expect(artwork.loadApplicationIcon({ name: 'Notes' })).resolves.toBe(ICON);
    expect(commands.application_icon).toHaveBeenCalledTimes(2);
  });
});

describe('the page catalogue and the application icons', () => {
  afterEach(() => resetCatalogue());

  it('drops the stored icons on a forced catalogue load, and only then', async () => {
    resetCatalogue(async () => discovery);
    const { commands, artwork } = sources({
      catalogue: { load: () => loadCatalogue(), loaded: loadedCatalogue, onForcedLoad: onForcedCatalogueLoad },
    });
    await artwork.loadApplicationIcon({ name: 'Notes' });
    await loadCatalogue();
    expect(artwork.peekApplicationIcon({ name: 'Notes' })).toBe(ICON);
    await loadCatalogue(true);
    expect(artwork.peekApplicationIcon({ name: 'Notes' })).toBeUndefined();
    await artwork.loadApplicationIcon({ name: 'Notes' });
    expect(commands.application_icon).toHaveBeenCalledTimes(2);
  });
});
