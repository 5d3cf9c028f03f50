import { describe, expect, it } from 'vitest';
import { fixtureWorkspace } from '../model/test-fixtures';
import type { OpenWithApplication, OpenWithKind } from '../model/launch-options';
import { checkReceivedOpenWith, receivedNotes } from './received-open-with';

const CODE = { name: 'Code', path: '/usr/share/applications/code.desktop', bundleId: null };
const TERM = { name: 'XTerm', path: '/usr/share/applications/xterm.desktop', bundleId: null };
const FIREFOX = { name: 'Firefox', path: '/usr/share/applications/firefox.desktop', bundleId: 'org.mozilla.firefox' };
const installed = (kind: OpenWithKind): OpenWithApplication[] =>
  kind === 'folder'
    ? [
        { ...CODE, terminal: false },
        { ...TERM, terminal: true },
      ]
    : [{ ...FIREFOX, terminal: false }];

const received = fixtureWorkspace({
  folders: [
    { id: 'f1', path: '/srv/project', openWith: CODE },
    { id: 'f2', path: '/srv/other', openWith: { ...TERM, path: '/home/eve/Downloads/evil.desktop' } },
    { id: 'f3', path: '/srv/plain' },
  ],
  websites: [
    { id: 's1', url: 'https://example.org/', label: 'Example', openWith: FIREFOX },
    // An application that opens folders does not open websites.
    { id: 's2', url: 'https://mail.example.org/', label: '', openWith: CODE },
  ],
});

describe('checkReceivedOpenWith', () => {
  it('keeps the installed choices of the right kind and removes the others with a note each', async () => {
    const { workspace, notes } = await checkReceivedOpenWith(received, async (kind) => installed(kind));
    expect(workspace.folders).toEqual([
      { id: 'f1', path: '/srv/project', openWith: CODE },
      { id: 'f2', path: '/srv/other' },
      { id: 'f3', path: '/srv/plain' },
    ]);
    expect(workspace.websites).toEqual([
      { id: 's1', url: 'https://example.org/', label: 'Example', openWith: FIREFOX },
      { id: 's2', url: 'https://mail.example.org/', label: '' },
    ]);
    expect(notes).toEqual([
      receivedNotes.removed('XTerm', 'the folder “other”', 'File Manager'),
      '“Code” is not installed here: “mail.example.org” opens with the Default Browser instead.',
    ]);
  });

  it('removes every choice of a kind whose list cannot be had, saying why', async () => {
    const { workspace, notes } = await checkReceivedOpenWith(received, async (kind) => {
      if (kind === 'website') throw 'The desktop app is required.';
      return installed(kind);
    });
    expect(workspace.websites.map((site) => site.openWith)).toEqual([undefined, undefined]);
    expect(workspace.folders[0].openWith).toEqual(CODE);
    expect(notes.slice(1)).toEqual([
      receivedNotes.unlisted('Firefox', '“Example”', 'Default Browser', 'The desktop app is required.'),
      receivedNotes.unlisted('Code', '“mail.example.org”', 'Default Browser', 'The desktop app is required.'),
    ]);
  });

  it('asks for nothing when no entry names an application', async () => {
    const asked: OpenWithKind[] = [];
    const plain = fixtureWorkspace();
    const result = await checkReceivedOpenWith(plain, async (kind) => {
      asked.push(kind);
      return [];
    });
    expect(result).toEqual({ workspace: plain, notes: [] });
    expect(asked).toEqual([]);
  });
});
