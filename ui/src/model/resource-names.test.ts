import { describe, expect, it } from 'vitest';
import { folderName, websiteName } from './resource-names';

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
