// The page's command table must match the backend's: names in order, argument keys and types.

import { readFileSync } from 'node:fs';
import { fileURLToPath } from 'node:url';
import { describe, expect, it } from 'vitest';
import { ARGUMENTS, COMMANDS, argumentProblem } from './command-table';
import type { Command } from './command-table';

const TABLE = fileURLToPath(new URL('../../../src/commands/command_table.cpp', import.meta.url));
const TYPES: Record<string, string> = { kString: 'string', kBoolean: 'boolean', kArray: 'array', kAnyValue: 'any' };

describe('command names', () => {
  it('are the names of the backend command table, in its order', () => {
    const source = readFileSync(TABLE, 'utf8');
    const names = Array.from(source.matchAll(/CommandSpec\{"([a-z_]+)"/g), (m) => m[1]);
    expect(names.length).toBeGreaterThan(0);
    expect([...COMMANDS]).toEqual(names);
  });
});

describe('command arguments', () => {
  it('are the keys, types and optional marks of the backend command table', () => {
    const source = readFileSync(TABLE, 'utf8');
    const lists = new Map<string, Record<string, { type: string; optional: boolean }>>();
    for (const [, name, body] of source.matchAll(/ArgumentSpec (k\w+)\[\] = \{(.*?)\};/gs)) {
      const entries = Array.from(body.matchAll(/\{"(\w+)", (k\w+)(, true)?\}/g), ([, key, type, optional]) => [
        key,
        { type: TYPES[type], optional: optional !== undefined },
      ]);
      lists.set(name, Object.fromEntries(entries));
    }
    const backend = Object.fromEntries(
      Array.from(source.matchAll(/CommandSpec\{"([a-z_]+)", (\{\}|k\w+)/g), ([, command, list]) => [
        command,
        list === '{}' ? {} : lists.get(list),
      ]),
    );
    expect(Object.keys(backend)).toEqual([...COMMANDS]);
    expect(ARGUMENTS).toEqual(backend);
  });

  it.each<[string, Command, Record<string, unknown>, string | null]>([
    ['no arguments for a command without any', 'list_workspaces', {}, null],
    ['a required text', 'remove_workspace', { workspaceId: 'w1' }, null],
    ['optional arguments left out', 'folder_icon', { path: '/p' }, null],
    ['optional arguments given as null', 'folder_icon', { path: '/p', bookmark: null, securityScoped: null }, null],
    ['any value, null included, where any value is taken', 'save_workspace', { workspace: null }, null],
    ['a misspelt key', 'remove_workspace', { workspaceID: 'w1' }, 'remove_workspace takes no argument workspaceID'],
    ['an argument to a command without any', 'check_app_updates', { force: true }, 'check_app_updates takes no argument force'],
    ['a missing required key', 'launch_workspace', {}, 'launch_workspace needs workspaceId as string'],
    ['a required key given as null', 'import_browser_tabs', { browserId: null }, 'import_browser_tabs needs browserId as string'],
    ['a number for a text', 'application_icon', { id: 7 }, 'application_icon needs id as string'],
    ['an object for a list', 'inspect_folders', { folders: { id: 'f1' } }, 'inspect_folders needs folders as array'],
    [
      'text for an optional flag',
      'folder_icon',
      { path: '/p', securityScoped: 'yes' },
      'folder_icon needs securityScoped as an optional boolean',
    ],
  ])('%s', (_name, command, args, problem) => {
    expect(argumentProblem(command, args)).toBe(problem);
  });
});
