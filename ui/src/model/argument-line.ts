// An application's arguments as one line of text, with the quoting people know from a shell:
// spaces separate arguments; '…' keeps everything inside as it is; "…" does too, except that \"
// and \\ stand for " and \; outside quotes a backslash keeps the next character as it is. Nothing
// else is special: no variables, no patterns, no field codes. The list is handed to the application
// as it is, never to a shell, and the line shown for a list reads back as the same list.

import { argumentsProblem } from './launch-options';

export type LineResult = { ok: true; value: string[] } | { ok: false; message: string };

export const lineMessages = {
  openDouble: (at: number) => `The " at character ${at} is not closed. Add a closing ", or write \\" for a quotation mark.`,
  openSingle: (at: number) => `The ' at character ${at} is not closed. Add a closing ', or write \\' for an apostrophe.`,
  trailingBackslash: 'The \\ at the end escapes nothing. Remove it, or write \\\\ for a backslash.',
} as const;

const isSeparator = (c: string) => c === ' ' || c === '\t';

/** Reads a line into its arguments, then checks them against the saved bounds. */
export function parseArgumentLine(line: string): LineResult {
  const chars = Array.from(line);
  const list: string[] = [];
  let current: string | null = null;
  for (let i = 0; i < chars.length; i++) {
    const c = chars[i];
    if (isSeparator(c)) {
      if (current !== null) list.push(current);
      current = null;
    } else if (c === "'") {
      const end = chars.indexOf("'", i + 1);
      if (end < 0) return { ok: false, message: lineMessages.openSingle(i + 1) };
      current = (current ?? '') + chars.slice(i + 1, end).join('');
      i = end;
    } else if (c === '"') {
      let text = '';
      let j = i + 1;
      for (; j < chars.length && chars[j] !== '"'; j++) {
        if (chars[j] === '\\' && (chars[j + 1] === '"' || chars[j + 1] === '\\')) j++;
        text += chars[j];
      }
      if (j >= chars.length) return { ok: false, message: lineMessages.openDouble(i + 1) };
      current = (current ?? '') + text;
      i = j;
    } else if (c === '\\') {
      if (i + 1 >= chars.length) return { ok: false, message: lineMessages.trailingBackslash };
      current = (current ?? '') + chars[++i];
    } else {
      current = (current ?? '') + c;
    }
  }
  if (current !== null) list.push(current);
  const problem = argumentsProblem(list);
  return problem === null ? { ok: true, value: list } : { ok: false, message: problem };
}

/** Characters that read as something else in a shell, and white space: such an argument is quoted. */
const NEEDS_QUOTES = /[\s'"\\$`!*?#&;|<>(){}[\]~]/u;

function quoted(argument: string): string {
  if (argument !== '' && !NEEDS_QUOTES.test(argument)) return argument;
  if (!argument.includes("'")) return `'${argument}'`;
  return `"${argument.replace(/["\\]/g, (c) => `\\${c}`)}"`;
}

/** The line that reads back as `list`: each argument as it is where it can be, else quoted. */
export function formatArgumentLine(list: readonly string[]): string {
  return list.map(quoted).join(' ');
}
