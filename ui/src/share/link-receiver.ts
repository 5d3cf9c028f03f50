// Receives share links in the desktop app. A link can arrive twice (as the start link and as an
// event), so a link handled successfully less than a second ago is skipped. A link that fails is
// not remembered: the same link can be tried again at once. A search link fills in the search.

import type { Workspace } from '../model/workspace';
import { decodeShareLink, receivedWorkspace } from './share-link';

export const REPEAT_WINDOW_MS = 1000;
export const RECEIVE_FAILED = 'Cannot receive desktop workspace links: ';

export interface LinkOutcome {
  received: (workspace: Workspace) => void;
  failed: (message: string) => void;
  /** A search link (quillmar://search?q=TEXT): the desktop's search asked to show TEXT here. */
  searched: (query: string) => void;
}

/** The text of a search link, or null for any other link. */
export function searchLinkQuery(link: string): string | null {
  let url: URL;
  try {
    url = new URL(link);
  } catch {
    return null;
  }
  const fits = url.protocol === 'quillmar:' && url.host === 'search' && (url.pathname === '' || url.pathname === '/');
  return fits ? (url.searchParams.get('q') ?? '') : null;
}

export class LinkReceiver {
  private readonly handledAt = new Map<string, number>();

  constructor(
    private readonly outcome: LinkOutcome,
    private readonly now: () => number = () => Date.now(),
  ) {}

  handle(urls: readonly string[]): void {
    for (const url of urls) this.handleOne(url);
  }

  private handleOne(url: string): void {
    const query = searchLinkQuery(url);
    if (query !== null) {
      this.outcome.searched(query);
      return;
    }
    const time = this.now();
    const last = this.handledAt.get(url);
    if (last !== undefined && time - last < REPEAT_WINDOW_MS) return;
    const decoded = decodeShareLink(url);
    if (!decoded.ok) {
      this.outcome.failed(decoded.message);
      return;
    }
    this.handledAt.set(url, time);
    this.outcome.received(receivedWorkspace(decoded.value));
  }
}
