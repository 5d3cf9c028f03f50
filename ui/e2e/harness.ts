// Browser-test harness: serves the built page from a loopback server under the desktop window's
// content security policy and drives Debian's Chromium through playwright-core.

import { createServer } from 'node:http';
import type { Server } from 'node:http';
import { readFileSync } from 'node:fs';
import { readFile } from 'node:fs/promises';
import { extname, join, normalize, resolve, sep } from 'node:path';
import { fileURLToPath } from 'node:url';
import { afterAll, afterEach, beforeAll, expect } from 'vitest';
import { chromium } from 'playwright-core';
import type { Browser, BrowserContext, Locator, Page } from 'playwright-core';
import type { QuillmarShell } from '../src/shell/bridge';
import type { Command } from '../src/shell/command-table';

const DIST = resolve(fileURLToPath(new URL('../dist', import.meta.url)));
/** The desktop window's own policy, from the file the program is built with. */
const CSP = readFileSync(fileURLToPath(new URL('../../src/platform/shell/content_security_policy.txt', import.meta.url)), 'utf8').trim();
const TYPES: Record<string, string> = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.css': 'text/css; charset=utf-8',
  '.png': 'image/png',
  '.svg': 'image/svg+xml',
};

export interface StaticServer {
  url: string;
  close(): Promise<void>;
}

export async function serveDist(): Promise<StaticServer> {
  const server: Server = createServer(async (request, response) => {
    const path = decodeURIComponent(new URL(request.url ?? '/', 'http://localhost').pathname);
    const file = normalize(join(DIST, path === '/' ? 'index.html' : path));
    if (!file.startsWith(DIST + sep)) {
      response.writeHead(403).end();
      return;
    }
    try {
      const body = await readFile(file);
      response.writeHead(200, {
        'Content-Type': TYPES[extname(file)] ?? 'application/octet-stream',
        'Content-Security-Policy': CSP,
        'Cache-Control': 'no-store',
      });
      response.end(body);
    } catch {
      response.writeHead(404).end();
    }
  });
  await new Promise<void>((ready) => server.listen(0, '127.0.0.1', ready));
  const address = server.address();
  if (!address || typeof address === 'string') throw new Error('no server address');
  return {
    url: `http://127.0.0.1:${address.port}/`,
    close: () => new Promise<void>((done) => server.close(() => done())),
  };
}

export function launchChromium(): Promise<Browser> {
  return chromium.launch({
    executablePath: process.env.CHROMIUM_PATH ?? '/usr/bin/chromium',
    args: [
      '--headless',
      '--no-sandbox',
      '--disable-gpu',
      '--disable-quic',
      '--no-first-run',
      '--disable-background-networking',
      '--disable-component-update',
      '--disable-sync',
    ],
  });
}

/**
 * A backend answer: a result, or a rejection with a message string; optionally held until the
 * test calls `release` with the same name.
 */
export type Answer = ({ result: unknown } | { error: string }) & { hold?: string };

/** Answers per command, used in turn; the last one repeats. A command without answers fails. */
export type CommandTable = Partial<Record<Command, Answer[]>>;

export interface RecordedCall {
  command: Command;
  args: unknown;
}

/** The deep links of the desktop shell double. */
export interface LinkOptions {
  /** The links the program was started with. */
  start?: string[];
  /** Asking for the start links fails with this message. */
  startError?: string;
}

/** What the page's window holds for the tests besides the shell double. */
interface DoubleWindow {
  __QUILLMAR__?: QuillmarShell;
  __shellCalls: RecordedCall[];
  __openUrls(urls: string[]): void;
  __releaseAnswer(name: string): void;
}

/**
 * The desktop shell's marker, as a test double of the bridge's type: answers commands from the
 * table and records the calls in window.__shellCalls. Runs in the page before any page script, so
 * it uses nothing from outside its own body.
 */
function installShellDouble({ table, links }: { table: CommandTable; links: LinkOptions }): void {
  const page = window as unknown as DoubleWindow;
  const linkHandlers: ((urls: string[]) => void)[] = [];
  Object.defineProperty(page, '__openUrls', { value: (urls: string[]) => linkHandlers.forEach((handler) => handler(urls)) });
  const used: Record<string, number> = {};
  const calls: RecordedCall[] = [];
  Object.defineProperty(page, '__shellCalls', { value: calls });
  const answer = (command: string): Answer => {
    const answers = table[command as Command];
    if (!answers || answers.length === 0) return { error: 'command ' + command + ' not found' };
    const index = Math.min(used[command] ?? 0, answers.length - 1);
    used[command] = index + 1;
    return answers[index];
  };
  const held: Record<string, (() => void)[]> = {};
  Object.defineProperty(page, '__releaseAnswer', {
    value: (name: string) => {
      (held[name] ?? []).forEach((go) => go());
      held[name] = [];
    },
  });
  const gate = (name: string | undefined) => (name ? new Promise<void>((go) => (held[name] ??= []).push(go)) : Promise.resolve());
  const later = (a: Answer) =>
    gate(a.hold).then(
      () => new Promise<unknown>((resolve, reject) => setTimeout(() => ('error' in a ? reject(a.error) : resolve(a.result)), 0)),
    );
  const shell: QuillmarShell = {
    invoke(command, args) {
      calls.push({ command: command as Command, args: JSON.parse(JSON.stringify(args ?? null)) });
      return later(answer(command));
    },
    listen: async () => () => {},
    emit: async () => {},
    deepLink: {
      getCurrent: async () => {
        if (links.startError) throw links.startError;
        return links.start ?? null;
      },
      onOpenUrl: async (handler) => {
        linkHandlers.push(handler);
        return () => void linkHandlers.splice(linkHandlers.indexOf(handler), 1);
      },
    },
    app: {
      getName: async () => 'Quillmar',
      getVersion: async () => '0.1.0',
      getIdentifier: async () => 'app.quillmar.desktop',
      website: 'https://maker.example',
    },
    window: { innerSize: async () => ({ width: window.innerWidth, height: window.innerHeight }) },
  };
  page.__QUILLMAR__ = Object.freeze(shell);
}

export interface OpenOptions {
  desktop?: CommandTable;
  links?: LinkOptions;
  colorScheme?: 'dark' | 'light';
  viewport?: { width: number; height: number };
  /** Text put under a local-storage key before the page's own scripts run (first load only). */
  storage?: Record<string, string>;
  /** Runs on the new browser context before the page loads: routes, request watches. */
  prepare?: (context: BrowserContext) => Promise<void>;
}

export interface OpenedPage {
  context: BrowserContext;
  page: Page;
  /** Console errors and page errors, including content-security-policy violations. */
  problems: string[];
}

export async function openApp(browser: Browser, url: string, options: OpenOptions = {}): Promise<OpenedPage> {
  const context = await browser.newContext({
    viewport: options.viewport ?? { width: 1180, height: 760 },
    colorScheme: options.colorScheme ?? 'dark',
  });
  if (options.desktop) await context.addInitScript(installShellDouble, { table: options.desktop, links: options.links ?? {} });
  if (options.storage) {
    await context.addInitScript((entries: Record<string, string>) => {
      try {
        if (sessionStorage.getItem('__seeded')) return;
        sessionStorage.setItem('__seeded', '1');
        for (const [key, value] of Object.entries(entries)) localStorage.setItem(key, value);
      } catch {
        // about:blank has no storage; the real page comes next.
      }
    }, options.storage);
  }
  await options.prepare?.(context);
  const page = await context.newPage();
  const problems = watchProblems(page);
  await page.goto(url);
  return { context, page, problems };
}

export function watchProblems(page: Page): string[] {
  const problems: string[] = [];
  page.on('console', (message) => {
    if (message.type() === 'error') problems.push(message.text());
  });
  page.on('pageerror', (error) => problems.push(error.message));
  return problems;
}

/** Delivers links to the page as the desktop shell does when the system opens them. */
export async function openUrls(page: Page, urls: string[]): Promise<void> {
  await page.evaluate((u) => (window as unknown as { __openUrls: (u: string[]) => void }).__openUrls(u), urls);
}

/** Lets every answer held under `name` go. */
export async function release(page: Page, name: string): Promise<void> {
  await page.evaluate((n) => (window as unknown as { __releaseAnswer: (n: string) => void }).__releaseAnswer(n), name);
}

/** The calls of the flows under test: the remembering of the first screen runs on a timer of its own. */
export async function recordedCalls(page: Page): Promise<RecordedCall[]> {
  return (await everyCall(page)).filter((call) => call.command !== 'remember_first_screen');
}

/** Every call the page made, in order. */
export async function everyCall(page: Page): Promise<RecordedCall[]> {
  return page.evaluate(() => (window as unknown as { __shellCalls: RecordedCall[] }).__shellCalls);
}

/** Fails when the two elements' boxes overlap. */
export async function expectApart(a: Locator, b: Locator): Promise<void> {
  const [one, two] = [(await a.boundingBox())!, (await b.boundingBox())!];
  const overlap = one.x < two.x + two.width && two.x < one.x + one.width && one.y < two.y + two.height && two.y < one.y + one.height;
  expect(overlap, `${JSON.stringify(one)} overlaps ${JSON.stringify(two)}`).toBe(false);
}

/** Command on macOS, Control elsewhere: the page accepts either. */
export const MOD = 'Control';

export interface PageSession {
  readonly url: string;
  readonly browser: Browser;
  readonly opened: readonly OpenedPage[];
  /** Opens the page at the session's server and closes it after the test. */
  open(options?: OpenOptions): Promise<OpenedPage>;
  /** Closes a page opened elsewhere after the test, checking it like the session's own. */
  track(page: OpenedPage): void;
}

/**
 * One server and one Chromium for a test file. Every page opened through the session is closed
 * after its test, and the test fails when the page logged a problem.
 */
export function usePageSession(): PageSession {
  let server: StaticServer;
  let browser: Browser;
  let opened: OpenedPage[] = [];

  beforeAll(async () => {
    server = await serveDist();
    browser = await launchChromium();
  });

  afterAll(async () => {
    await browser?.close();
    await server?.close();
  });

  afterEach(async () => {
    for (const { context, problems } of opened) {
      await context.close();
      expect(problems).toEqual([]);
    }
    opened = [];
  });

  return {
    get url() {
      return server.url;
    },
    get browser() {
      return browser;
    },
    get opened() {
      return opened;
    },
    async open(options: OpenOptions = {}) {
      const result = await openApp(browser, server.url, options);
      opened.push(result);
      return result;
    },
    track(page: OpenedPage) {
      opened.push(page);
    },
  };
}

/** A link as the browser's handoff dialog writes it. */
export function shareLink(workspace: object): string {
  return `quillmar://launch-workspace?v=1&data=${Buffer.from(JSON.stringify(workspace)).toString('base64url')}`;
}
