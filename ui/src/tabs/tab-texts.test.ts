import { describe, expect, it } from 'vitest';
import { skippedTabsText, unimportedTabsText } from './tab-texts';

describe('skipped tab texts', () => {
  it.each([
    [1, '1 unsupported tab skipped.', '1 tab could not be imported.'],
    [2, '2 unsupported tabs skipped.', '2 tabs could not be imported.'],
    [11, '11 unsupported tabs skipped.', '11 tabs could not be imported.'],
  ])('%i', (count, skipped, unimported) => {
    expect(skippedTabsText(count)).toBe(skipped);
    expect(unimportedTabsText(count)).toBe(unimported);
  });
});
