// Quillmar Windows: the window service of Quillmar's window helper program on GNOME Shell.
// Wayland gives no client the right to list, move or close other programs' windows, so the
// helper asks the shell through this D-Bus object on the shell's own session bus connection
// (bus name org.gnome.Shell). Only the helper installed with this extension is served.
// Written for GNOME Shell 43 and 44 (the imports of extensions before ES modules).
'use strict';

const { Gio, GLib } = imports.gi;
const Me = imports.misc.extensionUtils.getCurrentExtension();
const { isHelper } = Me.imports.caller_check;
const { snapshot } = Me.imports.window_snapshot;
const { arrange, close, stopKeepingOrder } = Me.imports.window_arrangement;

const OBJECT_PATH = '/app/quillmar/desktop/Windows';
const INTERFACE = `
<node>
  <interface name="app.quillmar.desktop.Windows">
    <method name="Snapshot">
      <arg type="s" direction="out" name="snapshot"/>
    </method>
    <method name="Arrange">
      <arg type="s" direction="in" name="plan"/>
      <arg type="s" direction="out" name="results"/>
    </method>
    <method name="Close">
      <arg type="as" direction="in" name="ids"/>
    </method>
  </interface>
</node>`;

// Runs a call for the helper only; any other caller, and any failure, gets a D-Bus error.
async function serve(invocation, work) {
  try {
    if (!await isHelper(invocation)) {
      invocation.return_dbus_error('org.freedesktop.DBus.Error.AccessDenied',
        "Only Quillmar's window helper may use this service.");
      return;
    }
    invocation.return_value(await work());
  } catch (error) {
    logError(error, 'Quillmar Windows');
    invocation.return_dbus_error('org.freedesktop.DBus.Error.Failed', String(error.message ?? error));
  }
}

class WindowService {
  SnapshotAsync(_parameters, invocation) {
    serve(invocation, async () =>
      new GLib.Variant('(s)', [JSON.stringify(await snapshot(invocation.get_connection()))]));
  }

  ArrangeAsync([plan], invocation) {
    serve(invocation, async () =>
      new GLib.Variant('(s)', [JSON.stringify(arrange(JSON.parse(plan)))]));
  }

  CloseAsync([ids], invocation) {
    serve(invocation, async () => {
      close(ids);
      return null;
    });
  }
}

class Extension {
  constructor() {
    this._exported = null;
  }

  enable() {
    this._exported = Gio.DBusExportedObject.wrapJSObject(INTERFACE, new WindowService());
    this._exported.export(Gio.DBus.session, OBJECT_PATH);
  }

  disable() {
    stopKeepingOrder();
    this._exported.unexport();
    this._exported = null;
  }
}

function init() {
  return new Extension();
}
