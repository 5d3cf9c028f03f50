import { describe, expect, it } from 'vitest';
import { fixtureWorkspace } from '../repository/test-fixtures';
import { messages } from '../repository/workspace-check';
import { HANDOFF_TOO_LARGE, SHARE_LINK_PREFIX, encodeShareLink } from './share-link';

function decodePayload(link: string): unknown {
  const data = link.slice(SHARE_LINK_PREFIX.length).replace(/-/g, '+').replace(/_/g, '/');
  const bytes = Uint8Array.from(atob(data), (c) => c.charCodeAt(0));
  return JSON.parse(new TextDecoder('utf-8', { fatal: true }).decode(bytes));
}

describe('encodeShareLink', () => {
  it('carries the workspace with snapshot null and without shortcut, non-ASCII intact', () => {
    const result = encodeShareLink(fixtureWorkspace({ name: 'Übersicht – 日本', shortcut: 'x', snapshot: undefined }));
    if (!result.ok) throw new Error(result.message);
    expect(result.link).toMatch(/^quillmar:\/\/launch-workspace\?v=1&data=[A-Za-z0-9_-]+$/);
    const decoded = decodePayload(result.link) as Record<string, unknown>;
    expect(decoded.name).toBe('Übersicht – 日本');
    expect(decoded.snapshot).toBeNull();
    expect(decoded).not.toHaveProperty('shortcut');
  });

  it('fails with the check message or the size message', () => {
    expect(encodeShareLink(fixtureWorkspace({ icon: 'x' }))).toEqual({ ok: false, message: messages.icon });
    const websites = Array.from({ length: 30 }, (_, i) => ({ id: `s${i}`, url: `https://example.org/${'p'.repeat(900)}${i}`, label: 'x'.repeat(100) }));
    expect(encodeShareLink(fixtureWorkspace({ websites }))).toEqual({ ok: false, message: HANDOFF_TOO_LARGE });
  });
});
