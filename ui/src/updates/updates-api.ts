// The update check through the backend; opening the release pages is in update-pages.ts.

import type { UpdateCheck } from '../model/updates';
import { call } from '../shell/commands';

export function checkForUpdates(): Promise<UpdateCheck> {
  return call('check_app_updates');
}
