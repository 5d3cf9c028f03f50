// The snapshot of the session's monitors, workspaces and application windows, in the shape the
// helper program prints for every window system.
'use strict';

const { Gio, Meta } = imports.gi;

// The application windows a user arranges: normal windows, bottom of the stack first.
function applicationWindows() {
  const windows = global.display.list_all_windows().filter(
    window => window.get_window_type() === Meta.WindowType.NORMAL && !window.is_override_redirect());
  return global.display.sort_windows_by_stacking(windows);
}

function findWindow(id) {
  return applicationWindows().find(window => String(window.get_id()) === id) ?? null;
}

// Connector names by monitor index. The shell keeps them out of its own monitor list, so they
// come from the display configuration service that mutter offers on this same bus.
function connectorNames(connection) {
  return new Promise(resolve => {
    connection.call('org.gnome.Mutter.DisplayConfig', '/org/gnome/Mutter/DisplayConfig',
      'org.gnome.Mutter.DisplayConfig', 'GetCurrentState', null, null, Gio.DBusCallFlags.NONE,
      5000, null, (source, result) => {
        const names = [];
        try {
          const logicalMonitors = source.call_finish(result).recursiveUnpack()[2];
          const manager = global.backend.get_monitor_manager();
          for (const [, , , , , monitors] of logicalMonitors) {
            for (const [connector] of monitors) {
              const index = manager.get_monitor_for_connector(connector);
              if (index >= 0 && names[index] === undefined)
                names[index] = connector;
            }
          }
        } catch (error) {
          logError(error, 'Quillmar Windows: monitor connector names are unavailable');
        }
        resolve(names);
      });
  });
}

function rectangle(rect) {
  return { x: rect.x, y: rect.y, width: rect.width, height: rect.height };
}

function monitorsOf(names) {
  const display = global.display;
  const workspace = global.workspace_manager.get_active_workspace();
  const monitors = [];
  for (let index = 0; index < display.get_n_monitors(); index++) {
    monitors.push({
      name: names[index] ?? `Monitor ${index + 1}`,
      ...rectangle(display.get_monitor_geometry(index)),
      workArea: rectangle(workspace.get_work_area_for_monitor(index)),
      primary: index === display.get_primary_monitor(),
    });
  }
  return monitors;
}

function desktops() {
  const manager = global.workspace_manager;
  const count = manager.get_n_workspaces();
  const names = [];
  for (let index = 0; index < count; index++)
    names.push(Meta.prefs_get_workspace_name(index));
  // Mutter appends workspaces on request whether they are dynamic or a fixed number.
  return { count, current: manager.get_active_workspace_index(), names, canAdd: true };
}

function describeWindow(window) {
  const frame = window.get_frame_rect();
  const pid = window.get_pid();
  return {
    id: String(window.get_id()),
    pid: pid > 0 ? pid : null,
    class: window.get_wm_class() ?? '',
    instance: window.get_wm_class_instance() ?? '',
    title: window.get_title() ?? '',
    startupId: window.get_startup_id() || null,
    desktop: window.is_on_all_workspaces() ? -1 : window.get_workspace()?.index() ?? 0,
    ...rectangle(frame),
    maximized: window.get_maximized() === Meta.MaximizeFlags.BOTH,
    fullscreen: window.is_fullscreen(),
    minimized: window.minimized,
    above: window.is_above(),
  };
}

async function snapshot(connection) {
  const names = await connectorNames(connection);
  return {
    system: 'gnome-shell',
    windowManager: 'GNOME Shell',
    monitors: monitorsOf(names),
    desktops: desktops(),
    windows: applicationWindows().map(describeWindow),
  };
}
