// Reading a browser's open tabs, shared by Import Open Tabs and Detect Current Workspace.

import type { TabResult } from '../model/tabs';
import { call } from '../shell/commands';

/**
 * The open tabs of one browser. With Firefox access the user is asked for Firefox's profile
 * folder first; the answer is null when no access was given.
 */
export function readOpenTabs(browserId: string, withFirefoxAccess: boolean): Promise<TabResult | null> {
  return withFirefoxAccess ? call('authorize_firefox_tabs') : call('import_browser_tabs', { browserId });
}
