import { describe, expect, it } from 'vitest';
import { pageOpeningError } from './update-pages';

describe('pageOpeningError', () => {
  it.each([
    ['the backend’s message', 'Cannot open the update page', 'https://maker.example', 'Cannot open the update page'],
    ['an empty message', '', 'https://maker.example', 'Cannot open the page. Visit https://maker.example.'],
    ['no message at all', undefined, 'https://maker.example', 'Cannot open the page. Visit https://maker.example.'],
    ['an Error', new Error('Invalid update page'), 'https://maker.example', 'Invalid update page'],
    ['no known website', '', null, 'Cannot open the page.'],
  ])('%s', (_, error, website, text) => {
    expect(pageOpeningError(error, website)).toBe(text);
  });
});
