// Opening the maker's download and changelog pages through the backend.

import { failureMessage } from '../lib/failure';
import { makerWebsite } from '../shell/bridge';
import { call } from '../shell/commands';

export type UpdatePage = 'download' | 'notes';

/** The text shown for a failed page opening: the backend's message, else where to go instead. */
export function pageOpeningError(error: unknown, website: string | null): string {
  const message = error === undefined || error === null ? '' : failureMessage(error);
  if (message) return message;
  return website ? `Cannot open the page. Visit ${website}.` : 'Cannot open the page.';
}

/** Opens the page; the result is the message to show, or null when it opened. */
export async function openUpdatePage(page: UpdatePage): Promise<string | null> {
  try {
    await call('open_update_page', { page });
    return null;
  } catch (error) {
    return pageOpeningError(error, makerWebsite);
  }
}
