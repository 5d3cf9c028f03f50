import { describe, expect, it } from 'vitest';
import { countText, resourceCountsLine } from './counts';

describe('count texts', () => {
  it.each([
    [0, 'app', '0 apps'],
    [1, 'app', '1 app'],
    [2, 'website', '2 websites'],
    [1, 'folder', '1 folder'],
  ])('%i %s', (count, word, expected) => {
    expect(countText(count, word)).toBe(expected);
  });

  it('joins the three counts', () => {
    const w = { applications: [1, 2, 3], websites: [1], folders: [] };
    expect(resourceCountsLine(w)).toBe('3 apps · 1 website · 0 folders');
  });
});
