// The launch options a resource may carry: an application's arguments (a list of strings handed
// to it as they are, never through a shell) and the application a folder or website is opened
// with instead of the desktop's default. Their bounds are the backend's.

export const MAX_ARGUMENTS = 64;
export const MAX_ARGUMENT_BYTES = 4096;

/** The application chosen in Open With; absent or null means the desktop's default. */
export interface OpenWith {
  name: string;
  path: string;
  bundleId: string | null;
}

export type OpenWithKind = 'folder' | 'website';

/** One answer of `list_open_with_applications`. */
export interface OpenWithApplication extends OpenWith {
  terminal: boolean;
}

/** What opens a resource that has no Open With application. */
export const DEFAULT_OPENER: Record<OpenWithKind, string> = { folder: 'File Manager', website: 'Default Browser' };

export const argumentMessages = {
  notList: 'Invalid saved arguments. Enter the application’s arguments again.',
  tooMany: `Use at most ${MAX_ARGUMENTS} arguments.`,
  tooLong: `Keep each argument to ${MAX_ARGUMENT_BYTES} bytes or fewer.`,
  control: 'Arguments cannot contain control characters other than tab.',
} as const;

/** A control character (U+0000–U+001F, U+007F–U+009F) other than tab, as the backend counts them. */
function hasControlCharacter(text: string): boolean {
  for (let i = 0; i < text.length; i++) {
    const code = text.charCodeAt(i);
    if ((code < 0x20 && code !== 0x09) || (code >= 0x7f && code <= 0x9f)) return true;
  }
  return false;
}

const utf8Length = (text: string) => new TextEncoder().encode(text).length;

/** The first broken bound of an arguments list, or null when the backend will take it. */
export function argumentsProblem(list: unknown): string | null {
  if (!Array.isArray(list) || !list.every((item) => typeof item === 'string')) return argumentMessages.notList;
  if (list.length > MAX_ARGUMENTS) return argumentMessages.tooMany;
  if (list.some((item) => utf8Length(item) > MAX_ARGUMENT_BYTES)) return argumentMessages.tooLong;
  if (list.some(hasControlCharacter)) return argumentMessages.control;
  return null;
}

/** The name shown for what opens a folder or website. */
export function openerName(kind: OpenWithKind, openWith: OpenWith | null | undefined): string {
  return openWith?.name ?? DEFAULT_OPENER[kind];
}

/** The entry with its Open With choice; the default leaves no member behind. */
export function withOpenWith<T extends { openWith?: OpenWith | null }>(entry: T, openWith: OpenWith | null): T {
  const { openWith: _old, ...rest } = entry;
  return (openWith === null ? rest : { ...rest, openWith }) as T;
}

/** The application with its arguments; none leaves no member behind. */
export function withArguments<T extends { arguments?: string[] }>(application: T, list: string[]): T {
  const { arguments: _old, ...rest } = application;
  return (list.length === 0 ? rest : { ...rest, arguments: list }) as T;
}
