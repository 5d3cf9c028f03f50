// Who may use the window service: only the helper program installed with this extension. The
// service shows every window's title and can move and close windows, so any other client of the
// session bus is refused. The caller is identified by the executable of the process behind its
// bus connection, as the bus daemon reports it.
'use strict';

const { Gio, GLib } = imports.gi;
const Me = imports.misc.extensionUtils.getCurrentExtension();
const { HELPER_PATH } = Me.imports.helper_path;

function senderProcessId(invocation) {
  return new Promise((resolve, reject) => {
    invocation.get_connection().call('org.freedesktop.DBus', '/org/freedesktop/DBus',
      'org.freedesktop.DBus', 'GetConnectionUnixProcessID',
      new GLib.Variant('(s)', [invocation.get_sender()]), new GLib.VariantType('(u)'),
      Gio.DBusCallFlags.NONE, -1, null, (connection, result) => {
        try {
          resolve(connection.call_finish(result).deepUnpack()[0]);
        } catch (error) {
          reject(error);
        }
      });
  });
}

// Resolves to true when the caller runs the installed helper program.
async function isHelper(invocation) {
  try {
    const pid = await senderProcessId(invocation);
    return GLib.file_read_link(`/proc/${pid}/exe`) === HELPER_PATH;
  } catch (error) {
    return false;
  }
}
