// The scan of running applications that Detect Current Workspace starts from.

import type { Discovery } from '../model/applications';
import { call } from '../shell/commands';

export function detectRunningApplications(): Promise<Discovery> {
  return call('detect_running_applications');
}
