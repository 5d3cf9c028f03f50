import { describe, expect, it } from 'vitest';
import { fixtureWorkspace } from '../model/test-fixtures';
import { LinkReceiver } from './link-receiver';
import { encodeShareLink } from './share-link';

function receiver() {
  let time = 10_000;
  const received: string[] = [];
  const failed: string[] = [];
  const searched: string[] = [];
  const r = new LinkReceiver(
    { received: (w) => received.push(w.name), failed: (m) => failed.push(m), searched: (q) => searched.push(q) },
    () => time,
  );
  return { r, received, failed, searched, advance: (ms: number) => (time += ms) };
}

const link = (() => {
  const result = encodeShareLink(fixtureWorkspace({ name: 'Shared' }));
  if (!result.ok) throw new Error(result.message);
  return result.value;
})();

describe('LinkReceiver', () => {
  it.each([
    ['within a second: once', 999, ['Shared']],
    ['a second later: twice', 1000, ['Shared', 'Shared']],
  ])('the same link at start and as an event %s', (_name, gap, expected) => {
    const { r, received, advance } = receiver();
    r.handle([link]);
    advance(gap);
    r.handle([link]);
    expect(received).toEqual(expected);
  });

  it('reports a failed link every time, and a failure is not remembered', () => {
    const { r, received, failed } = receiver();
    r.handle(['quillmar://launch-workspace?v=2&data=e30', 'quillmar://launch-workspace?v=2&data=e30']);
    expect(failed).toEqual(['Unsupported workspace launch link.', 'Unsupported workspace launch link.']);
    expect(received).toEqual([]);
  });

  it('handles every link of a delivered list in order', () => {
    const { r, received, failed } = receiver();
    r.handle(['not a link', link]);
    expect([received, failed]).toEqual([['Shared'], ['Unsupported workspace launch link.']]);
  });

  it.each([
    ['words with a space', 'quillmar://search?q=dev%20docs', ['dev docs']],
    ['a trailing slash', 'quillmar://search/?q=%C3%84pfel', ['Äpfel']],
    ['no text: an empty search', 'quillmar://search', ['']],
  ])('a search link fills in the search: %s', (_name, url, expected) => {
    const { r, searched, received, failed } = receiver();
    r.handle([url]);
    expect(searched).toEqual(expected);
    expect(received).toEqual([]);
    expect(failed).toEqual([]);
  });

  it('a search link with another path is an unsupported link', () => {
    const { r, searched, failed } = receiver();
    r.handle(['quillmar://search/other?q=x']);
    expect(searched).toEqual([]);
    expect(failed).toEqual(['Unsupported workspace launch link.']);
  });
});
