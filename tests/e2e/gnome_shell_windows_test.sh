#!/usr/bin/env bash
# Whole-program checks of quillmar-windows in a GNOME Shell session: the build installed into a
# prefix of its own (`cmake --install`), its Quillmar Windows extension enabled for a home of the
# test's own, and a real headless GNOME Shell on Wayland with two virtual monitors, X11 clients
# under its XWayland and a Wayland client. The shell needs a system bus with a logind on it: both are private to the test
# (a bus of its own, python3-dbusmock's logind), as are the session bus and the runtime folder, so
# the test neither needs root nor disturbs the machine or other tests.
# Usage: gnome_shell_windows_test.sh BUILD-DIR
set -uo pipefail

build=$(realpath "$1")
quillmar=unused
source "$(dirname "$0")/checks.sh"

# The prefix is reached through a symbolic link, as /bin is on merged-/usr systems: the extension
# must know its helper by the file, not by the path's text.
mkdir "$scratch/installed"
ln -s installed "$scratch/prefix"
prefix=$scratch/prefix
cmake --install "$build" --prefix "$prefix" >"$scratch/install.log" 2>&1 ||
  { cat "$scratch/install.log"; exit 1; }
windows=$prefix/bin/quillmar-windows
uuid=windows@quillmar.app

# --- What `cmake --install` put in place.
extension=$prefix/share/gnome-shell/extensions/$uuid
expect "the extension names the installed helper as the one program it serves" \
  "$(grep HELPER_PATH "$extension/helper_path.js")" "var HELPER_PATH = '$windows';"
expect "the extension's metadata names its id and shell versions" \
  "$(jq -c '[.uuid, ."shell-version"]' "$extension/metadata.json")" "[\"$uuid\",[\"43\",\"44\"]]"

# --- A home, runtime folder and buses of the test's own. Every process the session starts
# inherits XDG_RUNTIME_DIR: the clean-up finds them by it.
unset DISPLAY WAYLAND_DISPLAY XAUTHORITY DBUS_SESSION_BUS_ADDRESS DBUS_SYSTEM_BUS_ADDRESS
export HOME=$scratch/home XDG_CONFIG_HOME=$scratch/home/.config XDG_DATA_HOME=$scratch/home/.local/share
export XDG_RUNTIME_DIR=$scratch/runtime XDG_CACHE_HOME=$scratch/home/.cache GSETTINGS_BACKEND=keyfile
mkdir -p "$XDG_DATA_HOME/gnome-shell/extensions" "$XDG_RUNTIME_DIR"
chmod 0700 "$XDG_RUNTIME_DIR"
cp -r "$extension" "$XDG_DATA_HOME/gnome-shell/extensions/"

session_processes() {  # the processes that run in this test's session, by their environment
  local process
  for process in /proc/[0-9]*; do
    [ "${process#/proc/}" != "$$" ] && grep -qz "^XDG_RUNTIME_DIR=$XDG_RUNTIME_DIR\$" \
      "$process/environ" 2>/dev/null && echo "${process#/proc/}"
  done
}
stop_session() {
  local pids
  pids=$(session_processes)
  # shellcheck disable=SC2086  # one process id per word
  [ -n "$pids" ] && kill $pids 2>/dev/null
  for _ in $(seq 1 50); do
    pids=$(session_processes)
    [ -z "$pids" ] && break
    sleep 0.1
  done
  # shellcheck disable=SC2086
  [ -n "$pids" ] && kill -KILL $pids 2>/dev/null
  # The document portal, if something started it, mounts a folder in the runtime folder.
  mountpoint -q "$XDG_RUNTIME_DIR/doc" 2>/dev/null && fusermount3 -u "$XDG_RUNTIME_DIR/doc"
  rm -rf "$scratch"
}
trap stop_session EXIT

bus_config() {  # bus_config TYPE SOCKET: a bus that starts no services and lets its clients talk
  cat <<CONF
<!DOCTYPE busconfig PUBLIC "-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig>
  <type>$1</type>
  <listen>unix:path=$2</listen>
  <auth>EXTERNAL</auth>
  <policy context="default">
    <allow send_destination="*" eavesdrop="true"/><allow eavesdrop="true"/><allow own="*"/>
  </policy>
</busconfig>
CONF
}
start_bus() {  # start_bus TYPE: prints the bus's address
  bus_config "$1" "$XDG_RUNTIME_DIR/$1_bus_socket" >"$scratch/$1.conf"
  dbus-daemon --config-file="$scratch/$1.conf" --fork --print-address=1 >/dev/null ||
    { echo "cannot start a $1 bus"; exit 1; }
  echo "unix:path=$XDG_RUNTIME_DIR/$1_bus_socket"
}
DBUS_SYSTEM_BUS_ADDRESS=$(start_bus system) || exit 1
DBUS_SESSION_BUS_ADDRESS=$(start_bus session) || exit 1
export DBUS_SYSTEM_BUS_ADDRESS DBUS_SESSION_BUS_ADDRESS
/usr/bin/python3 -m dbusmock --system --template logind >"$scratch/logind.log" 2>&1 &

wait_for() {  # wait_for SECONDS COMMAND...: polls until the command succeeds
  local tries=$(($1 * 10))
  shift
  for _ in $(seq 1 "$tries"); do
    "$@" >/dev/null 2>&1 && return 0
    sleep 0.1
  done
  return 1
}
wait_for 20 gdbus introspect --system -d org.freedesktop.login1 -o /org/freedesktop/login1 ||
  { echo "the logind of python3-dbusmock did not start"; cat "$scratch/logind.log"; exit 1; }

gsettings set org.gnome.shell enabled-extensions "['$uuid']"
gnome-shell --headless --wayland --virtual-monitor 1280x800 --virtual-monitor 1024x768 >"$scratch/shell.log" 2>&1 &
extension_answers() {
  gdbus introspect --session -d org.gnome.Shell -o /app/quillmar/desktop/Windows |
    grep -q 'interface app.quillmar.desktop.Windows'
}
if ! wait_for 90 extension_answers; then
  echo "GNOME Shell did not start with the extension enabled"
  cat "$scratch/shell.log"
  exit 1
fi
shell_said() { sed -n "s/.*$1.*/\\1/p" "$scratch/shell.log" | head -1; }
export WAYLAND_DISPLAY
WAYLAND_DISPLAY=$(shell_said "Using Wayland display name '\\([^']*\\)'")
x11_display=$(shell_said 'Using public X11 display \(:[0-9]*\)')
xauthority=$(ls "$XDG_RUNTIME_DIR"/.mutter-Xwaylandauth.* 2>/dev/null | head -1)

# --- Two X11 clients under XWayland and a Wayland client.
DISPLAY=$x11_display XAUTHORITY=$xauthority xterm -class QuillmarOne -title one &
one_pid=$!
DISPLAY=$x11_display XAUTHORITY=$xauthority xterm -class QuillmarTwo -title two &
two_pid=$!
GDK_BACKEND=wayland /usr/bin/python3 -c '
import gi
gi.require_version("Gtk", "3.0")
from gi.repository import GLib, Gtk
GLib.set_prgname("quillmar-three")
window = Gtk.Window(title="three")
window.connect("destroy", Gtk.main_quit)
window.show_all()
Gtk.main()' &
three_pid=$!

windows_run() {  # windows_run ARGS...: leaves stdout in $out, stderr in $err and the status in $status
  out=$(env -u DISPLAY "$windows" "$@" 2>"$scratch/stderr")
  status=$?
  err=$(cat "$scratch/stderr")
}
window() {  # window PID: the snapshot's window of that process as one line of JSON
  jq -c --argjson pid "$1" '.windows[] | select(.pid == $pid)' <<<"$out"
}
all_shown() {  # every window listed and on screen: a Wayland window has no size before it is shown
  windows_run snapshot
  local pid shown
  for pid in "$one_pid" "$two_pid" "$three_pid"; do
    shown=$(window "$pid" | jq '.width > 0 and .height > 0')
    [ "$shown" = true ] || return 1
  done
}
wait_for 30 all_shown
expect "the snapshot succeeds" "$status:$err" "0:"
expect "it reports GNOME Shell, its virtual monitors by connector and their work areas" \
  "$(jq -c '[.system, .windowManager, [.monitors[] | [.name, .x, .y, .width, .height, .primary, .workArea.width]]]' <<<"$out")" \
  '["gnome-shell","GNOME Shell",[["Meta-0",0,0,1280,800,true,1280],["Meta-1",1280,0,1024,768,false,1024]]]'
expect "it reports the workspaces as desktops" \
  "$(jq -c '.desktops | [.count >= 1, .current, (.names | length) == .count, .canAdd]' <<<"$out")" \
  '[true,0,true,true]'
expect "the X11 clients are listed by class, instance and title" \
  "$(for pid in $one_pid $two_pid; do window "$pid" | jq -c '[.class, .instance, .title, .desktop]'; done | tr '\n' ' ')" \
  '["QuillmarOne","xterm","one",0] ["QuillmarTwo","xterm","two",0] '
expect "the Wayland client is listed by its application id" \
  "$(window "$three_pid" | jq -c '[.class, .title, .minimized]')" '["quillmar-three","three",false]'
one=$(window "$one_pid" | jq -r .id)
two=$(window "$two_pid" | jq -r .id)
three=$(window "$three_pid" | jq -r .id)

# --- Arrange: one to the second workspace and kept above, the Wayland window moved to the second
# monitor and resized, two maximized; a window that is not there is reported.
plan() {  # plan ID DESKTOP X Y WIDTH HEIGHT MAXIMIZED ABOVE
  printf '{"id":"%s","desktop":%s,"x":%s,"y":%s,"width":%s,"height":%s,"maximized":%s,' "${@:1:7}"
  printf '"fullscreen":false,"minimized":false,"above":%s}' "$8"
}
windows_run arrange <<<"{\"desktops\":2,\"windows\":[$(plan "$one" 1 100 120 500 400 false true),\
$(plan "$three" 0 1400 300 400 300 false false),$(plan "$two" 0 10 60 600 400 true false),\
$(plan 999999 0 0 0 10 10 false false)]}"
expect "arrange replies for every planned window" "$status:$err:$out" \
  "0::{\"windows\":[{\"id\":\"$one\",\"error\":null},{\"id\":\"$three\",\"error\":null},{\"id\":\"$two\",\"error\":null},{\"id\":\"999999\",\"error\":\"The window has closed\"}]}"
windows_run snapshot
expect "a new snapshot has one on the second workspace where it was put, kept above" \
  "$(window "$one_pid" | jq -c '[.desktop, .x, .y, .maximized, .above]')" '[1,100,120,false,true]'
expect "it has two maximized over the work area" \
  "$(window "$two_pid" | jq -c '[.desktop, .maximized, .width == 1280]')" '[0,true,true]'
expect "it has the Wayland window moved and resized" \
  "$(window "$three_pid" | jq -c '[.desktop, .x, .y, .width, .height, .above]')" '[0,1400,300,400,300,false]'
# Restacking an X11 window goes through the X server: the order is read once the shell reports it.
stacked_as_planned() {
  windows_run snapshot
  [ "$(jq -c '[.windows[] | select(.desktop == 0) | .id]' <<<"$out")" = "[\"$three\",\"$two\"]" ]
}
wait_for 5 stacked_as_planned
expect "the first workspace's windows are stacked as planned, the Wayland window under two" \
  "$(jq -c '[.windows[] | select(.desktop == 0) | .id]' <<<"$out")" "[\"$three\",\"$two\"]"

# --- Close: the shell's close request ends the terminal; the others stay.
windows_run close 10 "$two"
expect "close reports the window closed" "$status:$err:$out" "0::{\"closed\":[\"$two\"],\"stillOpen\":[]}"
expect "its program has ended" "$(wait_for 5 bash -c "! kill -0 $two_pid" && echo ended)" "ended"
windows_run snapshot
expect "the other windows stay" "$(jq -c '[.windows[].id] | sort' <<<"$out")" \
  "$(jq -nc --arg a "$one" --arg b "$three" '[$a, $b] | sort')"

# --- Any other client of the session bus is refused.
refusal=$(gdbus call --session -d org.gnome.Shell -o /app/quillmar/desktop/Windows \
  -m app.quillmar.desktop.Windows.Snapshot 2>&1)
expect "another program is refused" "$(grep -o 'org.freedesktop.DBus.Error.AccessDenied' <<<"$refusal")" \
  "org.freedesktop.DBus.Error.AccessDenied"
refusal=$(gdbus call --session -d org.gnome.Shell -o /app/quillmar/desktop/Windows \
  -m app.quillmar.desktop.Windows.Close "['$one']" 2>&1)
expect "and cannot close windows" "$(grep -c AccessDenied <<<"$refusal"):$(kill -0 "$one_pid" && echo open)" "1:open"
cp "$windows" "$scratch/quillmar-windows"
out=$(env -u DISPLAY "$scratch/quillmar-windows" snapshot 2>&1)
expect "a copy of the helper elsewhere is refused too" "$?:$out" \
  "1:GNOME Shell's Quillmar Windows extension refused this program: it serves only the quillmar-windows installed with it"

# --- Without the extension, a Wayland session says how to get window layouts.
gnome-extensions disable "$uuid"
unavailable() {
  windows_run snapshot
  [ "$status" -eq 3 ]
}
wait_for 20 unavailable
expect "without the extension the helper says to enable it" "$status:$err" \
  "3:GNOME Shell's Quillmar Windows extension (windows@quillmar.app) is not enabled: enable it in Extensions, then log out and in again, to arrange windows in this Wayland session"

expect "the shell logged no error of the extension" \
  "$(grep -iE 'error' "$scratch/shell.log" | grep -iE 'quillmar|windows@')" ""
finish
