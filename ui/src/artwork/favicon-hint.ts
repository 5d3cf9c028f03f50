// Which favicon hints (from an imported browser tab) a website picture may use: an inline image
// whose first bytes really are of its declared type, or an address on the web without
// credentials. Anything else is ignored and the site's own icon is asked for instead.

export const MAX_HINT_LENGTH = 700000;
export const MAX_HINT_ADDRESS_LENGTH = 4096;

type Signature = (bytes: string) => boolean;

const startsWith =
  (prefix: string): Signature =>
  (bytes) =>
    bytes.startsWith(prefix);
const ico = startsWith('\x00\x00\x01\x00');

/** The first bytes each accepted media type must begin with. */
const SIGNATURES: Record<string, Signature> = {
  'image/png': startsWith('\x89PNG\r\n\x1a\n'),
  'image/x-icon': ico,
  'image/vnd.microsoft.icon': ico,
  'image/jpeg': startsWith('\xff\xd8\xff'),
  'image/gif': startsWith('GIF8'),
  'image/webp': (bytes) => bytes.startsWith('RIFF') && bytes.slice(8, 12) === 'WEBP',
};

const DATA_URL = /^data:([^;,]*);base64,([A-Za-z0-9+/]*={0,2})$/i;

/** The first bytes of a Base64 text, from at most its first 24 characters. */
function leadingBytes(base64: string): string | null {
  const head = base64.slice(0, 24);
  try {
    return atob(head.slice(0, head.length - (head.length % 4)));
  } catch {
    return null;
  }
}

export function isDataUrl(text: string): boolean {
  return /^data:/i.test(text);
}

function acceptDataUrl(hint: string): string | null {
  const match = DATA_URL.exec(hint);
  if (!match) return null;
  const signature = SIGNATURES[match[1].toLowerCase()];
  const bytes = leadingBytes(match[2]);
  return signature && bytes !== null && signature(bytes) ? hint : null;
}

function acceptAddress(hint: string, origin: string): string | null {
  if (hint.length > MAX_HINT_ADDRESS_LENGTH) return null;
  let address: URL;
  try {
    address = new URL(hint, origin);
  } catch {
    return null;
  }
  if (address.protocol !== 'http:' && address.protocol !== 'https:') return null;
  if (address.username !== '' || address.password !== '') return null;
  address.hash = '';
  return address.href;
}

/** The hint as the picture may use it (an absolute address is resolved against the site's origin), or null. */
export function acceptedFaviconHint(hint: string | null | undefined, origin: string): string | null {
  if (!hint || hint.length > MAX_HINT_LENGTH) return null;
  return isDataUrl(hint) ? acceptDataUrl(hint) : acceptAddress(hint, origin);
}
