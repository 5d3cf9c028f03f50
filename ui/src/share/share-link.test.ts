import { describe, expect, it } from 'vitest';
import { fixtureWorkspace, manyFolders } from '../model/test-fixtures';
import { messages } from '../model/workspace-check';
import type { Workspace } from '../model/workspace';
import { MAX_SHARE_LINK, SHARE_LINK_PREFIX, decodeShareLink, encodeShareLink, receivedWorkspace, shareMessages } from './share-link';

/** A link carrying any JSON text, bypassing the encoder's check. */
function linkOf(json: string, prefix = SHARE_LINK_PREFIX): string {
  const bytes = new TextEncoder().encode(json);
  const binary = Array.from(bytes, (b) => String.fromCharCode(b)).join('');
  return prefix + btoa(binary).replace(/\+/g, '-').replace(/\//g, '_').replace(/=+$/, '');
}

function encoded(workspace: Workspace): string {
  const result = encodeShareLink(workspace);
  if (!result.ok) throw new Error(result.message);
  return result.value;
}

const data = (link: string) => link.slice(SHARE_LINK_PREFIX.length);

describe('encodeShareLink', () => {
  it('writes the link format with URL-safe base64 and no padding', () => {
    expect(encoded(fixtureWorkspace())).toMatch(/^quillmar:\/\/launch-workspace\?v=1&data=[A-Za-z0-9_-]+$/);
  });

  it('fails with the check message or, beyond 32768 characters, the size message', () => {
    expect(encodeShareLink(fixtureWorkspace({ icon: 'x' }))).toEqual({ ok: false, message: messages.icon });
    const websites = Array.from({ length: 30 }, (_, i) => ({
      id: `s${i}`,
      url: `https://example.org/${'p'.repeat(900)}${i}`,
      label: 'x'.repeat(100),
    }));
    expect(encodeShareLink(fixtureWorkspace({ websites }))).toEqual({ ok: false, message: shareMessages.tooLargeToSend });
  });
});

describe('decodeShareLink', () => {
  it('round-trips a workspace with non-ASCII text, every member kept, snapshot null, shortcut dropped', () => {
    const original = fixtureWorkspace({
      name: 'Übersicht – 日本語 🚀',
      description: 'Ünïcödé ✓',
      shortcut: 'x',
      snapshot: undefined,
      layout: { columns: 2 },
      folders: [{ id: 'f1', path: '/Users/zoë/Projekte', bookmark: 'Ym9va21hcms=', securityScoped: true }],
      websites: [{ id: 's1', url: 'https://example.org/', label: 'Example', browserId: 'com.apple.Safari' }],
    });
    const result = decodeShareLink(encoded(original));
    const { shortcut: _s, ...expected } = original;
    expect(result).toEqual({ ok: true, value: { ...expected, snapshot: null } });
  });

  it('accepts a single slash as path and ignores other parameters', () => {
    const link = encoded(fixtureWorkspace());
    expect(decodeShareLink(link.replace('launch-workspace?', 'launch-workspace/?')).ok).toBe(true);
    expect(decodeShareLink(`${link}&from=browser`).ok).toBe(true);
    expect(decodeShareLink(link.replace('quillmar:', 'QUILLMAR:')).ok).toBe(true);
  });

  const good = data(encoded(fixtureWorkspace()));
  it.each([
    [
      'a link over 32768 characters',
      `${SHARE_LINK_PREFIX}${'A'.repeat(MAX_SHARE_LINK + 1 - SHARE_LINK_PREFIX.length)}`,
      shareMessages.tooLargeToRead,
    ],
    ['version 2', `quillmar://launch-workspace?v=2&data=${good}`, shareMessages.unsupported],
    ['no version', `quillmar://launch-workspace?data=${good}`, shareMessages.unsupported],
    ['a first version other than 1', `quillmar://launch-workspace?v=2&v=1&data=${good}`, shareMessages.unsupported],
    ['two data parameters', `quillmar://launch-workspace?v=1&data=${good}&data=${good}`, shareMessages.unsupported],
    ['no data parameter', 'quillmar://launch-workspace?v=1', shareMessages.unsupported],
    ['the host in capitals', `quillmar://LAUNCH-WORKSPACE?v=1&data=${good}`, shareMessages.unsupported],
    ['a path /open', `quillmar://launch-workspace/open?v=1&data=${good}`, shareMessages.unsupported],
    ['another scheme', `https://launch-workspace?v=1&data=${good}`, shareMessages.unsupported],
    ['text that is no URL', 'launch-workspace', shareMessages.unsupported],
    ['a "+" in the data', `${SHARE_LINK_PREFIX}${good}+`, shareMessages.payload],
    ['an encoded "/" in the data', `${SHARE_LINK_PREFIX}${good}%2F`, shareMessages.payload],
    ['"=" padding', `${SHARE_LINK_PREFIX}${good}==`, shareMessages.payload],
    ['empty data', SHARE_LINK_PREFIX, shareMessages.payload],
    ['a length base64 cannot end on', `${SHARE_LINK_PREFIX}AAAAA`, shareMessages.base64],
    ['bytes that are not UTF-8', `${SHARE_LINK_PREFIX}_w`, shareMessages.utf8],
    ['a payload of 31 folders', linkOf(JSON.stringify(fixtureWorkspace({ folders: manyFolders(31) }))), messages.tooManyResources],
    ['a payload that is not an object', linkOf('[1]'), 'Saved workspace data is invalid.'],
    ['a payload with a bad folder', linkOf(JSON.stringify(fixtureWorkspace({ folders: [{ id: 'f' } as never] }))), 'Invalid saved folder.'],
  ])('refuses %s', (_name, link, message) => {
    expect(decodeShareLink(link)).toEqual({ ok: false, message });
  });

  it.each(['{"name":', 'not json'])('reports text that is not JSON (%j) with one message of its own', (text) => {
    expect(decodeShareLink(linkOf(text))).toEqual({ ok: false, message: shareMessages.json });
  });
});

describe('receivedWorkspace', () => {
  it('gives the workspace a new id and keeps everything else', () => {
    const sent = fixtureWorkspace();
    const received = receivedWorkspace(sent);
    expect(received.id).not.toBe(sent.id);
    expect(received.id).toMatch(/^[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}$/);
    expect({ ...received, id: sent.id }).toEqual(sent);
  });
});
