import { describe, expect, it } from 'vitest';
import type { ApplicationIdentity } from './applications';
import type { BrowserTab } from './tabs';
import { isApplicationPresent, newWebAddresses, websitesFromTabs, withApplications } from './presence';

const notes = { name: 'Notes', bundleId: 'com.apple.Notes', path: '/Applications/Notes.app' };

describe('an application already present', () => {
  it.each<[string, ApplicationIdentity, ApplicationIdentity, boolean]>([
    ['same path, another name', { name: 'Old Notes', bundleId: null, path: notes.path }, notes, true],
    ['another path, same name and bundle ID', { name: 'Notes', bundleId: 'com.apple.Notes', path: '/Other/Notes.app' }, notes, false],
    ['no path: the same bundle ID', { name: 'Jotter', bundleId: 'com.apple.Notes' }, notes, true],
    ['no path: another bundle ID, same name', { name: 'Notes', bundleId: 'org.example.Notes' }, notes, false],
    ['no path or bundle ID: the name in any case', { name: 'notes', bundleId: null }, notes, true],
    [
      'no path, the candidate has no bundle ID: the name',
      { name: 'NOTES', bundleId: 'com.apple.Notes' },
      { ...notes, bundleId: null },
      true,
    ],
    ['no path or bundle ID, another name', { name: 'Notes Plus', bundleId: null }, notes, false],
  ])('%s', (_, entry, candidate, present) => {
    expect(isApplicationPresent([entry], candidate)).toBe(present);
  });

  it('appends each new candidate once, in order, with a new id, and keeps the list it was given', () => {
    const existing = [{ id: 'a1', name: 'Mail', bundleId: 'com.apple.mail', path: '/Applications/Mail.app' }];
    const mailElsewhere = { name: 'Mail', bundleId: 'com.apple.mail', path: '/System/Mail.app' };
    const candidates = [
      notes,
      { ...notes },
      existing[0],
      mailElsewhere,
      { name: 'Terminal', bundleId: null, path: '/usr/share/applications/terminal.desktop' },
    ];
    const result = withApplications(existing, candidates);
    expect(result.map(({ id: _, ...rest }) => rest)).toEqual([
      { name: 'Mail', bundleId: 'com.apple.mail', path: '/Applications/Mail.app' },
      notes,
      mailElsewhere,
      { name: 'Terminal', bundleId: null, path: '/usr/share/applications/terminal.desktop' },
    ]);
    expect(result[0].id).toBe('a1');
    expect(new Set(result.map((a) => a.id)).size).toBe(4);
    expect(existing).toHaveLength(1);
  });
});

describe('new web addresses', () => {
  const urls = (existing: string[], candidates: string[]) =>
    newWebAddresses(
      existing.map((url) => ({ url })),
      candidates.map((url) => ({ url })),
    ).map((c) => c.url);

  it.each<[string, string[], string[], string[]]>([
    ['the same address twice in one batch: the first stays', [], ['https://a.example/x', 'https://a.example/x'], ['https://a.example/x']],
    ['with and without a slash after the host', [], ['https://a.example', 'https://a.example/'], ['https://a.example']],
    ['an address already in the workspace', ['https://a.example/'], ['https://a.example', 'https://b.example/'], ['https://b.example/']],
    ['host case and default port normalise away', ['HTTPS://A.Example:443/x'], ['https://a.example/x'], []],
    [
      'a path differing only in case is another address',
      [],
      ['https://a.example/X', 'https://a.example/x'],
      ['https://a.example/X', 'https://a.example/x'],
    ],
    [
      'a fragment makes another address',
      [],
      ['https://a.example/#one', 'https://a.example/#two'],
      ['https://a.example/#one', 'https://a.example/#two'],
    ],
    [
      'credentials, other schemes and unparseable text are refused',
      [],
      ['https://zoe:pw@a.example/', 'https://zoe@a.example/', 'ftp://a.example/', 'file:///etc/hosts', 'about:blank', 'a.example', ''],
      [],
    ],
    ['existing addresses that do not parse take nothing', ['not a url', ''], ['http://a.example/'], ['http://a.example/']],
    ['an existing non-web address still counts as taken', ['https://a.example/'], ['http://a.example/'], ['http://a.example/']],
  ])('%s', (_, existing, candidates, kept) => {
    expect(urls(existing, candidates)).toEqual(kept);
  });

  it('turns new tabs into websites imported from their browser', () => {
    const tab = (id: string, url: string): BrowserTab => ({
      id: `com.apple.Safari:${id}`,
      url,
      title: `Tab ${id}`,
      browserId: 'com.apple.Safari',
      windowIndex: 1,
    });
    const sites = websitesFromTabs([{ url: 'https://old.example/' }], [tab('1', 'https://old.example'), tab('2', 'https://new.example/a')]);
    expect(sites).toEqual([{ id: expect.any(String), url: 'https://new.example/a', label: 'Tab 2', browserId: 'com.apple.Safari' }]);
  });
});
