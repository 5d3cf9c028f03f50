import { describe, expect, it } from 'vitest';
import { MAX_HINT_ADDRESS_LENGTH, MAX_HINT_LENGTH, acceptedFaviconHint } from './favicon-hint';

const ORIGIN = 'https://docs.example.com';

/** A base64 data URL of the given type holding the given first bytes and some more. */
function dataUrl(type: string, head: number[] | string, prefix = 'data:') {
  const bytes = typeof head === 'string' ? [...head].map((c) => c.charCodeAt(0)) : head;
  return `${prefix}${type};base64,${Buffer.from([...bytes, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16]).toString('base64')}`;
}

const PNG = [0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a];
const ICO = [0x00, 0x00, 0x01, 0x00];
const JPEG = [0xff, 0xd8, 0xff];
const WEBP = 'RIFF\x10\x00\x00\x00WEBP';

describe('acceptedFaviconHint', () => {
  it.each([
    ['a PNG', dataUrl('image/png', PNG)],
    ['an ICO as image/x-icon', dataUrl('image/x-icon', ICO)],
    ['an ICO as image/vnd.microsoft.icon', dataUrl('image/vnd.microsoft.icon', ICO)],
    ['a JPEG', dataUrl('image/jpeg', JPEG)],
    ['a GIF87a', dataUrl('image/gif', 'GIF87a')],
    ['a GIF89a', dataUrl('image/gif', 'GIF89a')],
    ['a WebP', dataUrl('image/webp', WEBP)],
    ['type and encoding in capitals', dataUrl('IMAGE/PNG', PNG, 'DATA:').replace(';base64,', ';BASE64,')],
    ['a PNG signature alone, padded', `data:image/png;base64,${Buffer.from(PNG).toString('base64')}`],
  ])('keeps an inline image: %s', (_name, hint) => {
    expect(acceptedFaviconHint(hint, ORIGIN)).toBe(hint);
  });

  it.each([
    ['a PNG type with JPEG bytes', dataUrl('image/png', JPEG)],
    ['an ICO type with PNG bytes', dataUrl('image/x-icon', PNG)],
    ['RIFF without WEBP', dataUrl('image/webp', 'RIFF\x10\x00\x00\x00WAVE')],
    ['an SVG', dataUrl('image/svg+xml', '<svg xmlns')],
    ['a type that is not an image', dataUrl('text/html', PNG)],
    ['text that is not base64', 'data:image/png,%89PNG%0D%0A%1A%0A'],
    ['base64 with a character outside its alphabet', `${dataUrl('image/png', PNG)}!`],
    ['a media type with parameters', dataUrl('image/png;charset=binary', PNG)],
    ['no payload', 'data:image/png;base64,'],
  ])('ignores an inline image that is not what it claims: %s', (_name, hint) => {
    expect(acceptedFaviconHint(hint, ORIGIN)).toBeNull();
  });

  it.each([
    ['an absolute address', 'https://cdn.example.net/icon.png', 'https://cdn.example.net/icon.png'],
    ['a root-relative path, resolved on the origin', '/static/favicon.png', 'https://docs.example.com/static/favicon.png'],
    ['a bare relative path', 'icons/f.ico', 'https://docs.example.com/icons/f.ico'],
    ['an http address', 'http://cdn.example.net/f.ico?v=2', 'http://cdn.example.net/f.ico?v=2'],
    ['an address with a fragment, dropped', 'https://cdn.example.net/f.ico#large', 'https://cdn.example.net/f.ico'],
  ])('resolves an address: %s', (_name, hint, accepted) => {
    expect(acceptedFaviconHint(hint, ORIGIN)).toBe(accepted);
  });

  it.each([
    ['a user name', 'https://user@cdn.example.net/f.ico'],
    ['a user name and password', 'https://user:secret@cdn.example.net/f.ico'],
    ['a password alone', 'https://:secret@cdn.example.net/f.ico'],
    ['another scheme', 'ftp://cdn.example.net/f.ico'],
    ['a script address', 'javascript:alert(1)'],
    ['a file address', 'file:///etc/passwd'],
    ['an address that does not parse', 'https://exa mple.com/f.ico'],
    ['nothing', ''],
  ])('ignores an address with %s', (_name, hint) => {
    expect(acceptedFaviconHint(hint, ORIGIN)).toBeNull();
  });

  it('ignores a missing hint', () => {
    expect(acceptedFaviconHint(undefined, ORIGIN)).toBeNull();
    expect(acceptedFaviconHint(null, ORIGIN)).toBeNull();
  });

  it('keeps hints up to their length limits and ignores longer ones', () => {
    const inline = dataUrl('image/png', PNG);
    const padded = (length: number) => inline + 'A'.repeat(length - inline.length);
    const longest = padded(MAX_HINT_LENGTH);
    expect(longest).toHaveLength(MAX_HINT_LENGTH);
    expect(acceptedFaviconHint(longest, ORIGIN)).toBe(longest);
    expect(acceptedFaviconHint(padded(MAX_HINT_LENGTH + 1), ORIGIN)).toBeNull();

    const address = (length: number) => {
      const base = 'https://cdn.example.net/';
      return base + 'a'.repeat(length - base.length);
    };
    expect(acceptedFaviconHint(address(MAX_HINT_ADDRESS_LENGTH), ORIGIN)).toBe(address(MAX_HINT_ADDRESS_LENGTH));
    expect(acceptedFaviconHint(address(MAX_HINT_ADDRESS_LENGTH + 1), ORIGIN)).toBeNull();
  });
});
