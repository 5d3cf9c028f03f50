import { describe, expect, it } from 'vitest';
import type { Folder } from '../model/workspace';
import { manyFolders } from '../model/test-fixtures';
import type { SelectedFolder } from '../model/folders';
import { ALREADY_PRESENT, comparablePath, mergeSelection, selectionMessage } from './folder-merge';

const ids = () => {
  let n = 0;
  return () => `new${++n}`;
};

const projects: Folder = { id: 'f1', path: '/home/zoe/Projects', bookmark: 'old', securityScoped: false, note: 'kept' };
const docs: Folder = { id: 'f2', path: '~/Documents' };

describe('mergeSelection', () => {
  it.each<[string, Folder[], SelectedFolder[], Folder[]]>([
    [
      'appends a new folder with a new id',
      [docs],
      [{ path: '/srv/data', bookmark: 'bm', securityScoped: false, name: 'data' }],
      [docs, { id: 'new1', path: '/srv/data', bookmark: 'bm', securityScoped: false }],
    ],
    [
      'renews a re-chosen folder in place by its existing id, keeping id, position and other members',
      [projects, docs],
      [{ path: '/home/zoe/Projects-moved', bookmark: 'fresh', securityScoped: true, existingId: 'f1' }],
      [{ id: 'f1', path: '/home/zoe/Projects-moved', bookmark: 'fresh', securityScoped: true, note: 'kept' }, docs],
    ],
    [
      'matches by path without trailing slashes when no existing id comes back',
      [projects],
      [{ path: '/home/zoe/Projects///', bookmark: 'fresh', securityScoped: false }],
      [{ id: 'f1', path: '/home/zoe/Projects///', bookmark: 'fresh', securityScoped: false, note: 'kept' }],
    ],
    ['leaves a found folder unchanged when no bookmark came back', [projects], [{ path: '/home/zoe/Projects/' }], [projects]],
    [
      'appends when the existing id names no folder of the list',
      [docs],
      [{ path: '~/Documents', bookmark: 'bm', existingId: 'gone' }],
      [docs, { id: 'new1', path: '~/Documents', bookmark: 'bm' }],
    ],
    [
      'merges several one by one, a repeat within the result matching the one just added',
      [],
      [
        { path: '/a', bookmark: 'one' },
        { path: '/a/', bookmark: 'two' },
      ],
      [{ id: 'new1', path: '/a/', bookmark: 'two' }],
    ],
  ])('%s', (_name, current, chosen, expected) => {
    expect(mergeSelection(current, chosen, ids())).toEqual(expected);
  });

  it('cuts the list to its first 30 entries and leaves the given list alone', () => {
    const current = manyFolders(29);
    const merged = mergeSelection(
      current,
      [
        { path: '/x', bookmark: 'b' },
        { path: '/y', bookmark: 'b' },
      ],
      ids(),
    );
    expect(merged.map((f) => f.path).slice(-2)).toEqual(['/tmp/f28', '/x']);
    expect(merged).toHaveLength(30);
    expect(current).toHaveLength(29);
  });

  it.each([
    ['/', '/'],
    ['///', '/'],
    ['/a/b/', '/a/b'],
    ['~/Projects', '~/Projects'],
  ])('compares %s as %s', (path, comparable) => {
    expect(comparablePath(path)).toBe(comparable);
  });
});

describe('selectionMessage', () => {
  it.each<[string, SelectedFolder[], string[], string | null]>([
    ['nothing returned and no warnings', [], [], ALREADY_PRESENT],
    ['warnings, joined by single spaces', [], ['Skipped a file.', 'Skipped /x.'], 'Skipped a file. Skipped /x.'],
    ['warnings with folders', [{ path: '/a' }], ['Skipped a file.'], 'Skipped a file.'],
    ['folders without warnings', [{ path: '/a' }], [], null],
  ])('%s', (_name, folders, warnings, message) => {
    expect(selectionMessage({ canceled: false, folders, warnings })).toBe(message);
  });
});
