// Who may use the window service: only the helper program installed with this extension. The
// service shows every window's title and can move and close windows, so any other client of the
// session bus is refused. The caller is identified by the executable of the process behind its
// bus connection, as the bus daemon reports it, compared by file identity so that a path through
// a symbolic link to the same program counts as the same.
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

function fileIdentity(path) {
  const info = Gio.File.new_for_path(path).query_info('unix::device,unix::inode',
    Gio.FileQueryInfoFlags.NONE, null);
  return `${info.get_attribute_uint32('unix::device')}:${info.get_attribute_uint64('unix::inode')}`;
}

// Resolves to true when the caller runs the installed helper program.
async function isHelper(invocation) {
  try {
    const pid = await senderProcessId(invocation);
    return fileIdentity(`/proc/${pid}/exe`) === fileIdentity(HELPER_PATH);
  } catch (error) {
    return false;
  }
}
