// Share links carry one whole workspace: quillmar://launch-workspace?v=1&data= followed by its
// JSON as URL-safe base64 without padding. This side encodes them for the desktop handoff.

import type { Workspace } from '../repository/workspace';
import { checkWorkspace } from '../repository/workspace-check';

export const SHARE_LINK_PREFIX = 'quillmar://launch-workspace?v=1&data=';
export const MAX_SHARE_LINK = 32768;
export const HANDOFF_TOO_LARGE =
  'This workspace is too large for a browser handoff. Configure it directly in the desktop app.';

function base64Url(bytes: Uint8Array): string {
  let binary = '';
  for (const byte of bytes) binary += String.fromCharCode(byte);
  return btoa(binary).replace(/\+/g, '-').replace(/\//g, '_').replace(/=+$/, '');
}

export type EncodeResult = { ok: true; link: string } | { ok: false; message: string };

export function encodeShareLink(workspace: Workspace): EncodeResult {
  const problem = checkWorkspace(workspace);
  if (problem) return { ok: false, message: problem };
  const { shortcut: _dropped, ...rest } = workspace;
  const json = JSON.stringify({ ...rest, snapshot: null });
  const link = SHARE_LINK_PREFIX + base64Url(new TextEncoder().encode(json));
  if (link.length > MAX_SHARE_LINK) return { ok: false, message: HANDOFF_TOO_LARGE };
  return { ok: true, link };
}
