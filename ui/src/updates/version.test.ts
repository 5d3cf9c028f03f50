import { describe, expect, it } from 'vitest';
import { isNewerVersion } from './version';

describe('isNewerVersion', () => {
  it.each([
    ['1.10.0', '1.9.9', true],
    ['2.0.0', '1.99.99', true],
    ['1.2.4', '1.2.3', true],
    ['0.1.19', '0.1.18', true],
    ['01.002.0010', '1.2.9', true],
    ['99999999.0.0', '12345678.9.9', true],
    ['1.2.3', '1.2.3', false],
    ['001.2.3', '1.2.3', false],
    ['1.9.9', '1.10.0', false],
    ['1.2.3', '1.2.4', false],
  ])('%s against %s: %s', (candidate, installed, newer) => {
    expect(isNewerVersion(candidate, installed)).toBe(newer);
  });

  it.each([
    ['a suffix', '1.3.0-beta', '1.2.0'],
    ['a suffix after a dot', '1.3.0.rc1', '1.2.0'],
    ['a prefix letter', 'v1.3.0', '1.2.0'],
    ['a fourth part', '1.3.0.1', '1.2.0'],
    ['two parts', '2.0', '1.2.0'],
    ['an empty part', '2..0', '1.2.0'],
    ['nine digits', '123456789.0.0', '1.2.0'],
    ['a sign', '+2.0.0', '1.2.0'],
    ['spaces', ' 2.0.0 ', '1.2.0'],
    ['non-ASCII digits', '٢.0.0', '1.2.0'],
    ['an installed version with a suffix', '2.0.0', '1.2.0-dev'],
  ])('%s is never newer', (_, candidate, installed) => {
    expect(isNewerVersion(candidate, installed)).toBe(false);
  });
});
