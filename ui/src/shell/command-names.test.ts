// The bridge's command list must match the backend's command table.

import { readFileSync } from 'node:fs';
import { fileURLToPath } from 'node:url';
import { describe, expect, it } from 'vitest';
import { COMMANDS } from './bridge';

const TABLE = fileURLToPath(new URL('../../../src/commands/command_table.cpp', import.meta.url));

describe('command names', () => {
  it('are the names of the backend command table, in its order', () => {
    const source = readFileSync(TABLE, 'utf8');
    const names = Array.from(source.matchAll(/CommandSpec\{"([a-z_]+)"/g), (m) => m[1]);
    expect(names.length).toBeGreaterThan(0);
    expect([...COMMANDS]).toEqual(names);
  });
});
