// Arranging and closing windows on the helper program's request. Each window of a plan is taken
// out of maximized and fullscreen state before it moves, placed, given its states, and the windows
// are raised in the plan's order at the end so that the stacking follows it.
'use strict';

const { GLib, Meta } = imports.gi;
const Me = imports.misc.extensionUtils.getCurrentExtension();
const { applicationWindows, findWindow } = Me.imports.window_snapshot;

function ensureWorkspaces(count) {
  const manager = global.workspace_manager;
  while (manager.get_n_workspaces() < count)
    manager.append_new_workspace(false, global.get_current_time());
}

function placeOnDesktop(window, desktop) {
  if (desktop === -1) {
    window.stick();
    return;
  }
  if (window.is_on_all_workspaces())
    window.unstick();
  ensureWorkspaces(desktop + 1);
  window.change_workspace_by_index(desktop, false);
}

function place(window, entry) {
  if (window.is_fullscreen())
    window.unmake_fullscreen();
  if (window.get_maximized() !== 0)
    window.unmaximize(Meta.MaximizeFlags.BOTH);
  if (window.minimized && !entry.minimized)
    window.unminimize();
  placeOnDesktop(window, entry.desktop);

  const target = new Meta.Rectangle({ x: entry.x, y: entry.y, width: entry.width, height: entry.height });
  const monitor = global.display.get_monitor_index_for_rect(target);
  if (monitor >= 0 && monitor !== window.get_monitor())
    window.move_to_monitor(monitor);
  window.move_resize_frame(false, entry.x, entry.y, entry.width, entry.height);

  if (entry.maximized)
    window.maximize(Meta.MaximizeFlags.BOTH);
  if (entry.fullscreen)
    window.make_fullscreen();
  if (entry.above)
    window.make_above();
  else if (window.is_above())
    window.unmake_above();
  if (entry.minimized)
    window.minimize();
}

function raiseInOrder(placed) {
  for (const [window, entry] of placed) {
    if (!entry.minimized)
      window.raise();
  }
}

// The shell raises a window when it shows it, and a window of the plan may be shown only after
// the plan was applied (a Wayland client's first frame, an unminimize completed later). For a
// short while, the plan's order is restored whenever one of its windows is shown.
const KEEP_ORDER_MS = 2000;

// The handlers of the last plan, while they last; a new plan replaces them.
let keeping = null;

function stopKeepingOrder() {
  if (keeping === null)
    return;
  const { present, handlers, timeout } = keeping;
  keeping = null;
  if (timeout !== 0)
    GLib.source_remove(timeout);
  const windows = new Set(present().map(([window]) => window));
  for (const [window, id] of handlers) {
    // A window closed meanwhile took its handler with it.
    if (windows.has(window))
      window.disconnect(id);
  }
}

function keepOrderWhileShown(placed) {
  stopKeepingOrder();
  const present = () => placed.filter(([, entry]) => findWindow(String(entry.id)) !== null);
  const handlers = placed.map(([window]) => [window, window.connect('shown', () => raiseInOrder(present()))]);
  const timeout = GLib.timeout_add(GLib.PRIORITY_DEFAULT, KEEP_ORDER_MS, () => {
    keeping.timeout = 0;
    stopKeepingOrder();
    return GLib.SOURCE_REMOVE;
  });
  keeping = { present, handlers, timeout };
}

// The reply lists every window of the plan with null or the reason it was not arranged.
function arrange(plan) {
  if (Number.isInteger(plan.desktops) && plan.desktops > 0)
    ensureWorkspaces(plan.desktops);
  const placed = [];
  const results = (plan.windows ?? []).map(entry => {
    const window = findWindow(String(entry.id));
    if (window === null)
      return { id: entry.id, error: 'The window has closed' };
    try {
      place(window, entry);
      placed.push([window, entry]);
      return { id: entry.id, error: null };
    } catch (error) {
      return { id: entry.id, error: `The window could not be arranged: ${error.message}` };
    }
  });
  raiseInOrder(placed);
  keepOrderWhileShown(placed);
  return { windows: results };
}

// Asks each window to close, as its close button does; a window may refuse or ask first.
function close(ids) {
  const wanted = new Set(ids);
  for (const window of applicationWindows()) {
    if (wanted.has(String(window.get_id())))
      window.delete(global.get_current_time());
  }
}
