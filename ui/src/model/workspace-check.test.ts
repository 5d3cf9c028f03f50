import { describe, expect, it } from 'vitest';
import { fixtureWorkspace, manyFolders } from './test-fixtures';
import type { Workspace } from './workspace';
import { checkWorkspace, messages } from './workspace-check';
import { checkLoadedWorkspace, loadedMessages } from './loaded-check';
import { argumentMessages } from './launch-options';

const app = (fields: Record<string, unknown>) => ({ applications: [{ id: 'a1', name: 'Notes', bundleId: null, ...fields }] });
const site = (fields: Record<string, unknown>) => ({ websites: [{ id: 's1', url: 'https://example.org', label: '', ...fields }] });
const folder = (fields: Record<string, unknown>) => ({ folders: [{ id: 'f1', path: '/tmp', ...fields }] });
const CODE = { name: 'Code', path: '/usr/share/applications/code.desktop', bundleId: 'com.visualstudio.code' };

describe('checkWorkspace', () => {
  it.each<[string, Partial<Workspace> | Record<string, unknown>, string | null]>([
    ['a complete workspace passes', {}, null],
    ['a name of spaces only', { name: '   ' }, messages.name],
    ['an 81-character name', { name: 'n'.repeat(81) }, messages.name],
    ['an 80-character name passes', { name: 'n'.repeat(80) }, null],
    ['an empty id', { id: '' }, messages.name],
    ['a 300-character description passes', { description: 'd'.repeat(300) }, null],
    ['a 301-character description', { description: 'd'.repeat(301) }, messages.description],
    ['an unknown icon', { icon: 'rocket' }, messages.icon],
    ['31 folders', { folders: manyFolders(31) }, messages.tooManyResources],
    ['30 folders pass', { folders: manyFolders(30) }, null],
    ['an id shared across two lists', { folders: [{ id: 'a1', path: '/tmp' }] }, messages.resourceIds],
    ['an empty resource id', { folders: [{ id: '', path: '/tmp' }] }, messages.resourceIds],
    ['an app path ending in .app/', app({ path: '/Applications/Notes.app/' }), messages.applicationPath],
    ['an app path ending in .app', app({ path: '/Applications/Notes.app' }), null],
    ['a desktop entry path', app({ path: '/usr/share/applications/org.gnome.Nautilus.desktop' }), null],
    ['a null app path means none', app({ path: null }), null],
    ['a relative app path', app({ path: 'Applications/Notes.app' }), messages.applicationPath],
    ['an app path with a .. segment', app({ path: '/Applications/../Notes.app' }), messages.applicationPath],
    ['an app path with a ..b segment passes', app({ path: '/Applications/..b/Notes.app' }), null],
    ['an app path with a control character', app({ path: '/Apps/No\ttes.app' }), messages.applicationPath],
    ['an app name with a slash', app({ name: 'A/B' }), messages.applicationName],
    ['an app name with a leading hyphen', app({ name: '-rf' }), messages.applicationName],
    ['an app name of 101 characters', app({ name: 'x'.repeat(101) }), messages.applicationName],
    ['a bundle ID of one label', app({ bundleId: 'Safari' }), messages.bundleId],
    ['a bundle ID with an underscore', app({ bundleId: 'com.apple.my_app' }), messages.bundleId],
    ['a bundle ID with an empty label', app({ bundleId: 'com..Safari' }), messages.bundleId],
    ['com.apple.Safari passes', app({ bundleId: 'com.apple.Safari' }), null],
    ['a browser id of one label', site({ browserId: 'chrome' }), messages.browserId],
    ['a browser id that is a number', site({ browserId: 7 }), messages.browserId],
    ['a browser id over 255 characters', site({ browserId: `com.${'a'.repeat(252)}` }), messages.browserId],
    ['a website without a scheme', site({ url: 'example.org' }), messages.websiteUrl],
    ['an FTP website', site({ url: 'ftp://example.org/file' }), messages.websiteScheme],
    ['an HTTPS website with credentials', site({ url: 'https://user:secret@example.org/' }), messages.websiteScheme],
    ['an HTTP website passes', site({ url: 'http://example.org:8080/a?b#c' }), null],
    ['a bookmark of 131073 characters', folder({ bookmark: 'A'.repeat(131073) }), messages.bookmark],
    ['a bookmark of 131072 characters passes', folder({ bookmark: 'A'.repeat(131072) }), null],
    ['a bookmark that is a number', folder({ bookmark: 12 }), messages.bookmark],
    ['securityScoped null', folder({ securityScoped: null }), messages.securityScoped],
    ['securityScoped true passes', folder({ securityScoped: true }), null],
    ['a relative folder path', folder({ path: 'Projects' }), messages.folderPath],
    ['~/Projects passes', folder({ path: '~/Projects' }), null],
    ['an absolute folder path with ..', folder({ path: '/Users/me/../other' }), messages.folderPath],
    ['a folder path with a newline', folder({ path: '/tmp/a\nb' }), messages.folderPath],
    ['arguments with spaces, quotes and percent signs pass', app({ arguments: ['a b', '"', '%u', '-x', ''] }), null],
    ['an empty arguments list passes', app({ arguments: [] }), null],
    ['arguments given as one text', app({ arguments: '--help' }), argumentMessages.notList],
    ['arguments given as null', app({ arguments: null }), argumentMessages.notList],
    ['an argument that is a number', app({ arguments: ['a', 1] }), argumentMessages.notList],
    ['65 arguments', app({ arguments: Array(65).fill('a') }), argumentMessages.tooMany],
    ['an argument of 4097 bytes', app({ arguments: ['a'.repeat(4097)] }), argumentMessages.tooLong],
    ['an argument with a NUL', app({ arguments: ['a\u0000b'] }), argumentMessages.control],
    ['an argument with a newline', app({ arguments: ['a\nb'] }), argumentMessages.control],
    ['an argument with a DEL', app({ arguments: ['a\u007fb'] }), argumentMessages.control],
    ['an argument with a C1 control', app({ arguments: ['a\u0085b'] }), argumentMessages.control],
    ['an argument with a tab passes', app({ arguments: ['a\tb'] }), null],
    ['a folder opened with an application', folder({ openWith: CODE }), null],
    ['a website opened with a browser without bundle ID', site({ openWith: { ...CODE, bundleId: null } }), null],
    ['an Open With without bundle ID member passes', site({ openWith: { name: 'Code', path: CODE.path } }), null],
    ['an Open With of null is the default', folder({ openWith: null }), null],
    ['an Open With that is a text', folder({ openWith: '/usr/bin/sh' }), messages.openWith],
    ['an Open With without path', folder({ openWith: { name: 'Code', bundleId: null } }), messages.openWith],
    ['an Open With naming a program, not an application', folder({ openWith: { ...CODE, path: '/usr/bin/sh' } }), messages.openWith],
    ['an Open With path with ..', site({ openWith: { ...CODE, path: '/usr/share/../../tmp/x.desktop' } }), messages.openWith],
    ['an Open With name with a leading hyphen', site({ openWith: { ...CODE, name: '--help' } }), messages.openWith],
    ['an Open With bundle ID of one label', folder({ openWith: { ...CODE, bundleId: 'code' } }), messages.openWith],
    ['an unparseable createdAt', { createdAt: 'yesterday' }, messages.timestamps],
    ['an impossible date', { updatedAt: '2026-13-45T09:00:00Z' }, messages.timestamps],
    ['a timestamp with an offset passes', { updatedAt: '2026-10-01T09:00:00+02:00' }, null],
  ])('%s', (_description, overrides, expected) => {
    expect(checkWorkspace(fixtureWorkspace(overrides as Partial<Workspace>))).toBe(expected);
  });

  it('reports the first failing rule', () => {
    expect(checkWorkspace(fixtureWorkspace({ name: '', icon: 'rocket', createdAt: 'x' }))).toBe(messages.name);
    expect(checkWorkspace(fixtureWorkspace({ icon: 'rocket', folders: manyFolders(31) }))).toBe(messages.icon);
  });

  it('names the example website in the URL message', () => {
    expect(messages.websiteUrl).toBe('Enter a complete website URL, e.g. https://github.com.');
  });
});

describe('checkLoadedWorkspace', () => {
  const loaded = (overrides: Record<string, unknown>) => ({ ...fixtureWorkspace(), ...overrides });
  it.each<[string, unknown, string | null]>([
    ['a complete workspace passes, extra members kept', loaded({ shortcut: 'x', theme: 1 }), null],
    ['a list', [], loadedMessages.notObject],
    ['null', null, loadedMessages.notObject],
    ['a number as name', loaded({ name: 3 }), loadedMessages.format],
    ['missing folders', loaded({ folders: undefined }), loadedMessages.format],
    ['a missing application', loaded({ applications: [null] }), loadedMessages.application],
    ['an application without bundleId', loaded({ applications: [{ id: 'a', name: 'N' }] }), loadedMessages.application],
    [
      'an application path that is a number',
      loaded({ applications: [{ id: 'a', name: 'N', bundleId: null, path: 1 }] }),
      loadedMessages.application,
    ],
    ['a website without label', loaded({ websites: [{ id: 's', url: 'https://a.b' }] }), loadedMessages.website],
    ['a folder without path', loaded({ folders: [{ id: 'f' }] }), loadedMessages.folder],
    ['then the full check', loaded({ icon: 'rocket' }), messages.icon],
  ])('%s', (_description, value, expected) => {
    expect(checkLoadedWorkspace(value)).toBe(expected);
  });
});
