import { describe, expect, it } from 'vitest';
import { inApplicationFolder, launchSource, outsideApplicationsLine } from './application-location';

describe('inApplicationFolder', () => {
  it.each([
    ['/usr/share/applications/org.gnome.Terminal.desktop', true],
    ['/usr/local/share/applications/vendor/tool.desktop', true],
    ['/home/ann/.local/share/applications/notes.desktop', true],
    ['/var/lib/flatpak/exports/share/applications/org.example.App.desktop', true],
    ['/home/ann/.local/share/flatpak/exports/share/applications/org.example.App.desktop', true],
    ['/var/lib/snapd/desktop/applications/firefox_firefox.desktop', true],
    ['/Applications/Safari.app', true],
    ['/home/ann/Applications/Pad.app', true],
    ['/home/ann/Downloads/evil.desktop', false],
    ['/tmp/Notes.app', false],
    ['/usr/share/applications/../../../tmp/evil.desktop', false],
    ['/usr/share/applications/./x.desktop', false],
    ['/usr/share/applications', false],
    ['/home/ann/.local/share/applications-old/x.desktop', false],
  ])('%s → %s', (path, expected) => {
    expect(inApplicationFolder(path)).toBe(expected);
  });
});

describe('launchSource', () => {
  it.each([
    [
      { path: '/home/ann/Downloads/a.desktop', bundleId: 'org.a' },
      { kind: 'path', path: '/home/ann/Downloads/a.desktop', outside: true },
    ],
    [
      { path: '/usr/share/applications/a.desktop', bundleId: null },
      { kind: 'path', path: '/usr/share/applications/a.desktop', outside: false },
    ],
    [{ bundleId: 'org.a' }, { kind: 'bundle-id', bundleId: 'org.a' }],
    [{ bundleId: null }, { kind: 'name' }],
  ])('%o', (application, expected) => {
    expect(launchSource(application)).toEqual(expected);
  });
});

describe('outsideApplicationsLine', () => {
  const installed = { name: 'Editor', bundleId: null, path: '/usr/share/applications/editor.desktop' };
  const byName = { name: 'Mail', bundleId: null };
  const downloaded = { name: 'Notes', bundleId: null, path: '/home/ann/Downloads/notes.desktop' };
  const foreign = { name: 'Pad', bundleId: null, path: '/tmp/Pad.app' };
  it.each([
    [[installed, byName], null],
    [[installed, downloaded], 'Notes starts from outside the application folders. See Applications below.'],
    [[downloaded, foreign], 'Notes, Pad start from outside the application folders. See Applications below.'],
  ])('%#', (applications, expected) => {
    expect(outsideApplicationsLine(applications)).toBe(expected);
  });
});
