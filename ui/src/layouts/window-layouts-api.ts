// The backend's window commands: whether layouts work in this session, capturing a workspace's
// layout, and closing its windows.

import type { CloseOutcome, LayoutSupport } from '../model/window-layout';
import type { Workspace } from '../model/workspace';
import { call } from '../shell/commands';

export function windowLayoutSupport(): Promise<LayoutSupport> {
  return call('window_layout_support');
}

/** Resolves with the stored workspace, its new layout set. */
export function captureWindowLayout(workspaceId: string): Promise<Workspace> {
  return call('capture_window_layout', { workspaceId });
}

/** Asks the workspace's windows to close, as their close buttons do; never kills. */
export function closeWorkspaceWindows(workspaceId: string): Promise<CloseOutcome> {
  return call('close_workspace', { workspaceId });
}
