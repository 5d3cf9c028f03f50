// Share links carry one whole workspace: quillmar://launch-workspace?v=1&data= followed by its
// JSON as URL-safe base64 without padding. The browser's handoff dialog encodes them; the desktop
// app decodes what it receives and offers the workspace for review.

import { newId } from '../lib/ids';
import { failureMessage } from '../lib/failure';
import { asLoadedWorkspace } from '../model/loaded-check';
import type { Workspace } from '../model/workspace';
import { checkWorkspace } from '../model/workspace-check';

export const SHARE_LINK_PREFIX = 'quillmar://launch-workspace?v=1&data=';
export const MAX_SHARE_LINK = 32768;

export const shareMessages = {
  tooLargeToSend: 'This workspace is too large for a browser handoff. Configure it directly in the desktop app.',
  tooLargeToRead: 'Workspace handoff exceeds the supported size.',
  unsupported: 'Unsupported workspace launch link.',
  payload: 'Invalid workspace launch payload.',
  base64: 'The workspace launch payload is not valid base64.',
  utf8: 'The workspace launch payload is not valid UTF-8 text.',
  json: 'The workspace launch payload is not valid JSON.',
} as const;

export type LinkResult<T> = { ok: true; value: T } | { ok: false; message: string };

const PAYLOAD = /^[A-Za-z0-9_-]+$/;

/** The workspace as a link carries it: snapshot null, no shortcut, everything else as it is. */
function shareable(workspace: Workspace): Workspace {
  const { shortcut: _dropped, ...rest } = workspace;
  return { ...rest, snapshot: null };
}

function base64Url(bytes: Uint8Array): string {
  let binary = '';
  for (const byte of bytes) binary += String.fromCharCode(byte);
  return btoa(binary).replace(/\+/g, '-').replace(/\//g, '_').replace(/=+$/, '');
}

function fromBase64Url(data: string): Uint8Array {
  const standard = data.replace(/-/g, '+').replace(/_/g, '/');
  // One character left over cannot be the end of any byte sequence.
  if (standard.length % 4 === 1) throw shareMessages.base64;
  let binary: string;
  try {
    binary = atob(standard + '='.repeat((4 - (standard.length % 4)) % 4));
  } catch {
    throw shareMessages.base64;
  }
  return Uint8Array.from(binary, (c) => c.charCodeAt(0));
}

function strictUtf8(bytes: Uint8Array): string {
  try {
    return new TextDecoder('utf-8', { fatal: true, ignoreBOM: true }).decode(bytes);
  } catch {
    throw shareMessages.utf8;
  }
}

export function encodeShareLink(workspace: Workspace): LinkResult<string> {
  const problem = checkWorkspace(workspace);
  if (problem) return { ok: false, message: problem };
  const json = JSON.stringify(shareable(workspace));
  const link = SHARE_LINK_PREFIX + base64Url(new TextEncoder().encode(json));
  if (link.length > MAX_SHARE_LINK) return { ok: false, message: shareMessages.tooLargeToSend };
  return { ok: true, value: link };
}

/** The payload of a well-formed link, or null when the link is not ours. */
function payloadOf(link: string): string | null {
  let url: URL;
  try {
    url = new URL(link);
  } catch {
    return null;
  }
  // The scheme's case is folded by the reader; a non-special scheme's host keeps its case.
  const data = url.searchParams.getAll('data');
  const fits =
    url.protocol === 'quillmar:' &&
    url.host === 'launch-workspace' &&
    (url.pathname === '' || url.pathname === '/') &&
    url.searchParams.get('v') === '1' &&
    data.length === 1;
  return fits ? data[0] : null;
}

/** The engine's own parse error differs between engines and names JavaScript's terms: ours instead. */
function parseJson(text: string): unknown {
  try {
    return JSON.parse(text);
  } catch {
    throw shareMessages.json;
  }
}

/** Reads a share link into the workspace it carries. */
export function decodeShareLink(link: string): LinkResult<Workspace> {
  if (link.length > MAX_SHARE_LINK) return { ok: false, message: shareMessages.tooLargeToRead };
  const data = payloadOf(link);
  if (data === null) return { ok: false, message: shareMessages.unsupported };
  if (!PAYLOAD.test(data)) return { ok: false, message: shareMessages.payload };
  try {
    const workspace = asLoadedWorkspace(parseJson(strictUtf8(fromBase64Url(data))));
    return { ok: true, value: shareable(workspace) };
  } catch (error) {
    return { ok: false, message: failureMessage(error) };
  }
}

/** A decoded workspace as the desktop library receives it: the sender's id is replaced. */
export function receivedWorkspace(workspace: Workspace): Workspace {
  return { ...workspace, id: newId() };
}
