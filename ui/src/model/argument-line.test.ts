import { describe, expect, it } from 'vitest';
import { formatArgumentLine, lineMessages, parseArgumentLine } from './argument-line';
import { argumentMessages } from './launch-options';

describe('argument lines', () => {
  // The list, and the line shown for it; the line must read back as the same list.
  it.each<[string, string[], string]>([
    ['no arguments', [], ''],
    ['plain words', ['--new-window', 'notes.txt'], '--new-window notes.txt'],
    ['a leading hyphen stays as it is', ['-rf', '--', '-'], '-rf -- -'],
    ['spaces inside an argument', ['My Notes/a b.txt'], "'My Notes/a b.txt'"],
    ['an argument of spaces only', ['  '], "'  '"],
    ['an empty argument', ['', 'x', ''], "'' x ''"],
    ['percent signs are not field codes here', ['%f', '%%', '100%'], '%f %% 100%'],
    ['a dollar sign is not a variable', ['$HOME', 'a$b'], "'$HOME' 'a$b'"],
    ['double quotes', ['say "hi"'], `'say "hi"'`],
    ['an apostrophe', ["it's"], `"it's"`],
    ['both quotes and a backslash', [`it's "x" \\n`], `"it's \\"x\\" \\\\n"`],
    ['a backslash alone', ['C:\\dir'], "'C:\\dir'"],
    ['patterns and a home sign', ['*.txt', '~/x', '[a]'], "'*.txt' '~/x' '[a]'"],
    ['options with equals signs', ['--title=Inbox', 'key=a b'], "--title=Inbox 'key=a b'"],
    ['unicode letters', ['Ünïcödé', '日本語', '😀'], 'Ünïcödé 日本語 😀'],
    ['a no-break space inside an argument', ['a\u00a0b'], "'a\u00a0b'"],
    ['a tab inside an argument', ['a\tb'], "'a\tb'"],
  ])('%s', (_name, list, line) => {
    expect(formatArgumentLine(list)).toBe(line);
    expect(parseArgumentLine(line)).toEqual({ ok: true, value: list });
  });

  // Lines typed by hand: more than one way to write the same list.
  it.each<[string, string, string[]]>([
    ['runs of spaces and tabs separate', '  a \t  b  ', ['a', 'b']],
    ['quotes joined to plain text make one argument', `--name="a b"'c d'e`, ['--name=a bc de']],
    ['a backslash keeps a space outside quotes', 'a\\ b', ['a b']],
    ['a backslash keeps a quote outside quotes', `\\"x\\'`, [`"x'`]],
    ['a backslash before another character in double quotes stays', '"a\\nb"', ['a\\nb']],
    ['single quotes keep backslashes', "'a\\'", ['a\\']],
    ['an empty pair of double quotes', '""', ['']],
  ])('%s', (_name, line, list) => {
    expect(parseArgumentLine(line)).toEqual({ ok: true, value: list });
  });

  it.each<[string, string, string]>([
    ['an open double quote', 'a "b c', lineMessages.openDouble(3)],
    ['an escaped closing double quote leaves it open', '"b\\"', lineMessages.openDouble(1)],
    ['an open single quote', "it's", lineMessages.openSingle(3)],
    ['character positions count letters, not code units', '😀 "x', lineMessages.openDouble(3)],
    ['a backslash at the end', 'a\\', lineMessages.trailingBackslash],
    ['65 arguments', 'a '.repeat(65), argumentMessages.tooMany],
    ['an argument over 4096 bytes', 'é'.repeat(2049), argumentMessages.tooLong],
    ['a control character', 'a\u0007b', argumentMessages.control],
  ])('refuses %s', (_name, line, message) => {
    expect(parseArgumentLine(line)).toEqual({ ok: false, message });
  });

  it('takes 64 arguments and one of exactly 4096 bytes', () => {
    expect(parseArgumentLine('a '.repeat(64))).toMatchObject({ ok: true });
    expect(parseArgumentLine('é'.repeat(2048))).toMatchObject({ ok: true });
  });
});
