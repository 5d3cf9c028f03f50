import { describe, expect, it } from 'vitest';
import { sampleWorkspaces } from './samples';
import { searchWorkspaces } from './search';
import { fixtureWorkspace } from './test-fixtures';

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
