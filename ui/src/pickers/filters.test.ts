import { describe, expect, it } from 'vitest';
import { filterApplications, filterTabs } from './filters';

const apps = [
  { id: '1', name: 'Visual Studio Code', bundleId: 'com.microsoft.VSCode', path: '/Applications/Visual Studio Code.app' },
  { id: '2', name: 'Notes', bundleId: null, path: '/usr/share/applications/org.gnome.Notes.desktop' },
  { id: '3', name: 'Terminal', bundleId: 'com.apple.Terminal', path: '/System/Applications/Utilities/Terminal.app' },
];
const tabs = [
  { title: 'Pull requests', url: 'https://code.example/pulls' },
  { title: 'Docs · Setup', url: 'https://docs.example/setup' },
];

describe('filtering the pickers', () => {
  it.each<[string, string, string[]]>([
    ['empty text keeps everything in order', '', ['1', '2', '3']],
    ['any letter case of the name', 'NOTES', ['2']],
    ['the bundle ID', 'microsoft', ['1']],
    ['the path', 'utilities/', ['3']],
    ['across the space between name and bundle ID', 'code com.', ['1']],
    ['untrimmed: a space after the last field matches nothing', 'terminal.app ', []],
    ['a missing bundle ID is not the word null', 'null', []],
  ])('applications: %s', (_, query, ids) => {
    expect(filterApplications(apps, query).map((a) => a.id)).toEqual(ids);
  });

  it.each<[string, string, string[]]>([
    ['the title', 'pull', ['Pull requests']],
    ['the address', 'docs.example', ['Docs · Setup']],
    ['untrimmed: a trailing space is kept', '/setup ', []],
    ['nothing', 'mail', []],
  ])('tabs: %s', (_, query, titles) => {
    expect(filterTabs(tabs, query).map((t) => t.title)).toEqual(titles);
  });
});
