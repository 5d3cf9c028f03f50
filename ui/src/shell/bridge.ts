// The only code that knows the desktop shell's marker `window.__QUILLMAR__`. Its presence at
// start means desktop mode for the life of the page. Calls reject with a plain message string.

import { settled } from '../lib/failure';
import { argumentProblem } from './command-table';
import type { ArgsOf, Command } from './command-table';

export interface QuillmarShell {
  invoke(command: string, args?: Record<string, unknown>): Promise<unknown>;
  listen(event: string, handler: (payload: unknown) => void): Promise<() => void>;
  emit(event: string, payload?: unknown): Promise<void>;
  deepLink: {
    getCurrent(): Promise<string[] | null>;
    onOpenUrl(handler: (urls: string[]) => void): Promise<() => void>;
  };
  app: {
    getName(): Promise<string>;
    getVersion(): Promise<string>;
    getIdentifier(): Promise<string>;
    /** The maker's website, the build's setting. */
    website?: string;
  };
  window: { innerSize(): Promise<{ width: number; height: number }> };
}

declare global {
  interface Window {
    __QUILLMAR__?: QuillmarShell;
  }
}

const shell: QuillmarShell | null = typeof window !== 'undefined' && window.__QUILLMAR__ ? window.__QUILLMAR__ : null;

export const isDesktop: boolean = shell !== null;

/** The maker's website as the desktop build knows it; null in browser mode. */
export const makerWebsite: string | null = typeof shell?.app?.website === 'string' && shell.app.website ? shell.app.website : null;

function requireShell(): QuillmarShell {
  if (!shell) throw 'The Quillmar desktop app is required for this action.';
  return shell;
}

/**
 * Sends one command; the reply is raw JSON (commands.ts decodes it). Arguments that the command
 * table does not accept are refused before they are sent.
 */
export function invoke<C extends Command>(command: C, ...args: ArgsOf<C>): Promise<unknown> {
  const payload = (args[0] ?? {}) as Record<string, unknown>;
  return settled(() => {
    const problem = argumentProblem(command, payload);
    if (problem) throw `Quillmar could not send ${command}: ${problem}.`;
    return requireShell().invoke(command, payload);
  });
}

export function listen(event: string, handler: (payload: unknown) => void): Promise<() => void> {
  return settled(() => requireShell().listen(event, handler));
}

export const deepLink = {
  /** Links the program was started with, or that arrived before the page asked. */
  getCurrent(): Promise<string[] | null> {
    return settled(() => requireShell().deepLink.getCurrent());
  },
  onOpenUrl(handler: (urls: string[]) => void): Promise<() => void> {
    return settled(() => requireShell().deepLink.onOpenUrl(handler));
  },
};
