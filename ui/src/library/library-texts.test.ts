import { describe, expect, it } from 'vitest';
import { countText, resourceCountsLine } from '../lib/counts';
import { folderName, websiteName } from '../lib/resource-names';
import { fixtureWorkspace } from '../repository/test-fixtures';
import { sampleWorkspaces } from '../repository/samples';
import type { LaunchResult } from '../repository/workspace';
import { launchSummary } from './launch-summary';
import { resourcePreview } from './preview';
import { searchWorkspaces } from '../lib/search';

const ok = (resource: string): LaunchResult => ({ resource, error: null });
const failed = (resource: string): LaunchResult => ({ resource, error: 'Unable to open' });

describe('launchSummary', () => {
  it.each<[string, LaunchResult[], string]>([
    ['no results', [], 'No open requests returned'],
    ['one accepted', [ok('Notes')], '1 open request accepted by macOS'],
    ['two accepted', [ok('Notes'), ok('Mail')], '2 open requests accepted by macOS'],
    ['mixed', [ok('Notes'), failed('Figma')], '1 open request accepted by macOS · 1 failed'],
    ['two failed', [failed('Notes'), failed('Figma')], '0 open requests accepted by macOS · 2 failed'],
  ])('%s', (_description, results, expected) => {
    expect(launchSummary(results)).toBe(expected);
  });
});

describe('count texts', () => {
  it.each([
    [0, 'app', '0 apps'],
    [1, 'app', '1 app'],
    [2, 'website', '2 websites'],
    [1, 'folder', '1 folder'],
  ])('%i %s', (count, word, expected) => {
    expect(countText(count, word)).toBe(expected);
  });

  it('joins the three counts', () => {
    const w = { applications: [1, 2, 3], websites: [1], folders: [] };
    expect(resourceCountsLine(w)).toBe('3 apps · 1 website · 0 folders');
  });
});

describe('search', () => {
  const all = sampleWorkspaces();
  it.each<[string, string, string[]]>([
    ['an empty query matches all', '  ', ['dev', 'jobs', 'design', 'research', 'focus', 'personal']],
    ['an application name, any case', 'notes', ['jobs', 'research', 'focus', 'personal']],
    ['a trimmed name', '  DEEP work ', ['focus']],
    ['a description', 'repeat', ['design']],
    ['a URL', 'github.com', ['dev']],
    ['a folder path', '~/documents', ['jobs']],
    ['text spanning two fields via the joining space', 'ship. visual', ['dev']],
    ['nothing', 'zzz', []],
  ])('%s', (_description, query, ids) => {
    expect(searchWorkspaces(all, query).map((w) => w.id)).toEqual(ids);
  });

  it('does not search website labels or bundle IDs', () => {
    const w = fixtureWorkspace({
      websites: [{ id: 's', url: 'https://example.org', label: 'Reading list' }],
      applications: [{ id: 'a', name: 'Mail', bundleId: 'com.apple.mail' }],
    });
    expect(searchWorkspaces([w], 'reading')).toEqual([]);
    expect(searchWorkspaces([w], 'com.apple')).toEqual([]);
  });
});

describe('resource preview', () => {
  const apps = (n: number) => Array.from({ length: n }, (_, i) => ({ id: `a${i}`, name: `App ${i}`, bundleId: null }));
  const sites = (n: number) => Array.from({ length: n }, (_, i) => ({ id: `s${i}`, url: `https://s${i}.org`, label: '' }));
  const dirs = (n: number) => Array.from({ length: n }, (_, i) => ({ id: `f${i}`, path: `/f${i}` }));

  it('7 apps, 2 websites, 3 folders: three apps, one website, one folder, then 7 more', () => {
    const p = resourcePreview(fixtureWorkspace({ applications: apps(7), websites: sites(2), folders: dirs(3) }));
    expect([p.applications.length, p.website?.id, p.folder?.id, p.hidden]).toEqual([3, 's0', 'f0', 7]);
  });

  it('six applications only: five and one more', () => {
    const p = resourcePreview(fixtureWorkspace({ applications: apps(6), websites: [], folders: [] }));
    expect([p.applications.length, p.website, p.folder, p.hidden]).toEqual([5, null, null, 1]);
  });
});

describe('resource names', () => {
  it.each([
    ['~/Projects/', 'Projects'],
    ['/Users/me/Code//', 'Code'],
    ['/', '/'],
  ])('folder %s', (path, expected) => expect(folderName(path)).toBe(expected));

  it.each([
    [' Docs ', 'https://www.example.org', 'Docs'],
    ['', 'https://WWW.Example.org/a', 'example.org'],
    ['', 'mailto:me@example.org', 'mailto:me@example.org'],
  ])('website label %j url %s', (label, url, expected) => {
    expect(websiteName({ id: 's', label, url })).toBe(expected);
  });
});
