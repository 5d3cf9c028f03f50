// The update state of the whole page and its pure updaters. Nothing of it is stored: every start
// begins empty.

import { isNewerVersion } from './version';
import type { Release, UpdateCheck } from '../model/updates';

export interface UpdateState {
  result: UpdateCheck | null;
  checking: boolean;
  /** Text of the last failed user-requested check; empty otherwise. */
  error: string;
  /** The release version set aside with "Later"; empty when none. */
  dismissed: string;
  checkedAt: number | null;
  attemptedAt: number | null;
}

export const initialUpdateState: UpdateState = {
  result: null,
  checking: false,
  error: '',
  dismissed: '',
  checkedAt: null,
  attemptedAt: null,
};

export type UpdateAction =
  | { type: 'checkStarted'; at: number }
  | { type: 'checkSucceeded'; result: UpdateCheck; at: number; requested: boolean }
  | { type: 'checkFailed'; message: string; requested: boolean }
  | { type: 'later' };

export function reduceUpdates(state: UpdateState, action: UpdateAction): UpdateState {
  switch (action.type) {
    case 'checkStarted':
      return { ...state, checking: true, error: '', attemptedAt: action.at };
    case 'checkSucceeded':
      return {
        ...state,
        checking: false,
        result: action.result,
        checkedAt: action.at,
        // A check the user asked for announces a set-aside version again.
        dismissed: action.requested ? '' : state.dismissed,
      };
    case 'checkFailed':
      return { ...state, checking: false, error: action.requested ? action.message : state.error };
    case 'later': {
      const available = availableRelease(state);
      return available ? { ...state, dismissed: available.version } : state;
    }
  }
}

/** The offered release when it is newer than the running program. */
export function availableRelease(state: UpdateState): Release | null {
  const { result } = state;
  if (!result || !isNewerVersion(result.release.version, result.currentVersion)) return null;
  return result.release;
}

/** The release the notice announces: available and not set aside. */
export function noticeRelease(state: UpdateState): Release | null {
  const available = availableRelease(state);
  return available && available.version !== state.dismissed ? available : null;
}

export const AVAILABLE_PREFIX = 'Quillmar update available · ';

/** The status line of the Updates section in Settings. */
export function settingsStatus(state: UpdateState): string {
  const available = availableRelease(state);
  if (available) return AVAILABLE_PREFIX + available.version;
  if (state.error) return 'Couldn’t check for updates.';
  if (state.checking) return 'Checking for updates…';
  if (state.result) return `Quillmar ${state.result.currentVersion} is up to date.`;
  return 'Check for the latest Quillmar version.';
}
