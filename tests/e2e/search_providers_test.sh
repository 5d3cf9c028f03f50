#!/usr/bin/env bash
# Whole-program checks of the desktop's search: the build installed into a prefix of its own
# (`cmake --install`), a private session bus that starts the providers from the installed D-Bus
# service file, and `gdbus call` in the role of GNOME Shell and KRunner. Launches go to the
# fixture desktop's recorders; a test notification server on the bus receives what failed.
# Usage: search_providers_test.sh BUILD-DIR PATH-TO-NOTIFICATION-SERVER
set -uo pipefail

build=$(realpath "$1")
notification_server=$(realpath "$2")
source "$(dirname "$0")/checks.sh"
source "$(dirname "$0")/fixture_desktop.sh"

prefix=$scratch/prefix
cmake --install "$build" --prefix "$prefix" >"$scratch/install.log" 2>&1 ||
  { cat "$scratch/install.log"; exit 1; }
quillmar=$prefix/bin/quillmar
share=$prefix/share

# --- What `cmake --install` put in place for the desktops.
service=$share/dbus-1/services/app.quillmar.desktop.SearchProvider.service
expect "the D-Bus service starts the installed program" "$(cat "$service")" \
  "$(printf '[D-BUS Service]\nName=app.quillmar.desktop.SearchProvider\nExec=%s --search-provider' "$quillmar")"
expect "GNOME Shell's provider file names the bus name and the desktop entry" \
  "$(grep -E '^(DesktopId|BusName|ObjectPath|Version)=' "$share/gnome-shell/search-providers/app.quillmar.desktop.search-provider.ini" | tr '\n' ' ')" \
  "DesktopId=app.quillmar.desktop.desktop BusName=app.quillmar.desktop.SearchProvider ObjectPath=/app/quillmar/desktop/SearchProvider Version=2 "
expect "the provider's desktop entry is installed" \
  "$(test -f "$share/applications/app.quillmar.desktop.desktop" && echo yes)" "yes"
expect "KRunner's runner file names the bus name and its path" \
  "$(grep -E '^X-Plasma-(API|DBusRunner-Service|DBusRunner-Path)=' "$share/krunner/dbusplugins/app.quillmar.desktop.desktop" | tr '\n' ' ')" \
  "X-Plasma-API=DBus X-Plasma-DBusRunner-Service=app.quillmar.desktop.SearchProvider X-Plasma-DBusRunner-Path=/app/quillmar/desktop/KRunner "
expect "the manual page is installed" "$(gzip -dc "$share/man/man1/quillmar.1.gz" | head -1 | cut -d' ' -f1-3)" \
  ".TH QUILLMAR 1"

expect "the desktop entry is valid" \
  "$(desktop-file-validate "$share/applications/app.quillmar.desktop.desktop" 2>&1; echo "status $?")" "status 0"
expect "the metainfo is valid" \
  "$(appstreamcli validate --no-net "$share/metainfo/app.quillmar.desktop.metainfo.xml" >"$scratch/appstream.log" 2>&1; echo "status $?")" \
  "status 0"
grep -v '^✔' "$scratch/appstream.log"

# --- The library, saved in an order that is neither by name nor by id.
save() {  # save ID NAME APPLICATIONS WEBSITES FOLDERS
  run invoke save_workspace "{\"workspace\":{\"id\":\"$1\",\"name\":\"$2\",\"description\":\"\",
    \"icon\":\"code\",\"accent\":\"persimmon\",\"createdAt\":\"2026-10-01T09:00:00Z\",
    \"updatedAt\":\"2026-10-01T09:00:00Z\",\"applications\":$3,\"websites\":$4,\"folders\":$5}}"
  expect "workspace $1 saved" "$status:$err" "0:"
}
site() { printf '{"id":"w%s","url":"%s","label":""}' "$1" "$2"; }
save w-zeta "Quarterly Reports" '[]' "[$(site 1 https://reports.example.com/q3)]" '[]'
save w-alpha "Development" '[]' "[$(site 1 https://git.example.org/)]" \
  "[{\"id\":\"f1\",\"path\":\"$HOME/Projects\",\"securityScoped\":false}]"
save w-mid "Broken Tools" '[{"id":"a1","name":"No Such App","bundleId":null}]' \
  "[$(site 1 https://tools.example.com/)]" '[]'

# --- A private session bus that starts services from the installed prefix only.
cat >"$scratch/session.conf" <<CONF
<!DOCTYPE busconfig PUBLIC "-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig>
  <type>session</type>
  <listen>unix:dir=$scratch</listen>
  <auth>EXTERNAL</auth>
  <servicedir>$share/dbus-1/services</servicedir>
  <policy context="default">
    <allow send_destination="*" eavesdrop="true"/><allow eavesdrop="true"/><allow own="*"/>
  </policy>
</busconfig>
CONF
bus=$(dbus-daemon --config-file="$scratch/session.conf" --fork --print-address=1 --print-pid=1) ||
  { echo "cannot start a session bus"; exit 1; }
export DBUS_SESSION_BUS_ADDRESS=${bus%%$'\n'*}
bus_pid=${bus##*$'\n'}
notifications=$scratch/notifications
"$notification_server" "$notifications" >"$scratch/server.out" &
server_pid=$!
trap 'kill $server_pid $bus_pid 2>/dev/null; rm -rf "$scratch"' EXIT
for _ in $(seq 1 50); do grep -q ready "$scratch/server.out" && break; sleep 0.1; done

gnome() {  # gnome METHOD ARGS...
  gdbus call --session --dest app.quillmar.desktop.SearchProvider \
    --object-path /app/quillmar/desktop/SearchProvider \
    --method "org.gnome.Shell.SearchProvider2.$1" "${@:2}" 2>&1
}
krunner() {  # krunner METHOD ARGS...
  gdbus call --session --dest app.quillmar.desktop.SearchProvider \
    --object-path /app/quillmar/desktop/KRunner --method "org.kde.krunner1.$1" "${@:2}" 2>&1
}
notified() {  # notified N: the Nth notification received, waiting for it
  for _ in $(seq 1 50); do
    [ "$(wc -l <"$notifications" 2>/dev/null || echo 0)" -ge "$1" ] && break
    sleep 0.1
  done
  sed -n "${1}p" "$notifications" 2>/dev/null
}

# --- GNOME Shell's search.
expect "nothing runs before the first search" \
  "$(gdbus call --session --dest org.freedesktop.DBus --object-path /org/freedesktop/DBus \
      --method org.freedesktop.DBus.NameHasOwner app.quillmar.desktop.SearchProvider)" "(false,)"
expect "a website's part finds workspaces in library order" \
  "$(gnome GetInitialResultSet "['EXAMPLE.COM']")" "(['w-zeta', 'w-mid'],)"
provider_pid=$(gdbus call --session --dest org.freedesktop.DBus --object-path /org/freedesktop/DBus \
  --method org.freedesktop.DBus.GetConnectionUnixProcessID app.quillmar.desktop.SearchProvider |
  sed -E 's/.*uint32 ([0-9]+).*/\1/')
expect "D-Bus started the installed program as the provider" \
  "$(tr '\0' ' ' <"/proc/$provider_pid/cmdline")" "$quillmar --search-provider "
expect "a folder's part and a name's part, all terms must match" \
  "$(gnome GetInitialResultSet "['projects', 'devel']")" "(['w-alpha'],)"
expect "no match" "$(gnome GetInitialResultSet "['nowhere']")" "(@as [],)"
expect "a narrowed search keeps library order" \
  "$(gnome GetSubsearchResultSet "['w-mid', 'w-alpha', 'w-zeta']" "['example', 'o']")" \
  "(['w-zeta', 'w-alpha', 'w-mid'],)"
expect "a narrowed search drops what no longer matches" \
  "$(gnome GetSubsearchResultSet "['w-mid', 'w-zeta']" "['example', 'reports']")" "(['w-zeta'],)"
expect "metas give name, counts and icon, in the order asked, without unknown ids" \
  "$(gnome GetResultMetas "['w-mid', 'gone', 'w-alpha']")" \
  "([{'id': <'w-mid'>, 'name': <'Broken Tools'>, 'description': <'1 application, 1 website, 0 folders'>, 'gicon': <'app.quillmar.desktop'>}, {'id': <'w-alpha'>, 'name': <'Development'>, 'description': <'0 applications, 1 website, 1 folder'>, 'gicon': <'app.quillmar.desktop'>}],)"

expect "activating a result answers at once" "$(gnome ActivateResult w-zeta "['reports']" 0)" "()"
expect "the result's workspace was launched: its website went to the browser" \
  "$(recorded browser)" "https://reports.example.com/q3|"
expect "an unknown id launches nothing" "$(gnome ActivateResult no-such-id "['x']" 0 | grep -c 'No workspace has the id')" "1"

rm -f "$root"/records/*
expect "a workspace where something fails is launched as well" "$(gnome ActivateResult w-mid "[]" 0)" "()"
expect "what did open, opened" "$(recorded browser)" "https://tools.example.com/|"
expect "what failed came as a notification" "$(notified 1)" \
  "Quillmar|app.quillmar.desktop|Some of Broken Tools did not open|Could not open No Such App: Unable to find application named 'No Such App'"

# --- KRunner.
expect "the one action shows a workspace in the window" "$(krunner Actions)" \
  "([('show', 'Show in Quillmar', 'app.quillmar.desktop')],)"
expect "a match lists workspaces in library order, falling relevance, counts as subtext" \
  "$(krunner Match "example  O")" \
  "([('w-zeta', 'Quarterly Reports', 'app.quillmar.desktop', 30, 1.0, {'subtext': <'0 applications, 1 website, 0 folders'>}), ('w-alpha', 'Development', 'app.quillmar.desktop', 30, 0.75, {'subtext': <'0 applications, 1 website, 1 folder'>}), ('w-mid', 'Broken Tools', 'app.quillmar.desktop', 30, 0.5, {'subtext': <'1 application, 1 website, 0 folders'>})],)"
expect "a whole name is an exact match" "$(krunner Match "development" | cut -d, -f1-4)" \
  "([('w-alpha', 'Development', 'app.quillmar.desktop', 100"
rm -f "$root"/records/*
expect "running a match answers at once" "$(krunner Run w-alpha "")" "()"
expect "the match's workspace was launched: its folder went to the file manager" \
  "$(recorded files)" "$HOME/Projects|"

# --- `quillmar launch` itself tells the desktop what failed.
"$quillmar" launch "Nothing Like This" >/dev/null 2>&1
expect "a launch of an unknown workspace is notified" "$(notified 2)" \
  "Quillmar|app.quillmar.desktop|Could not launch Nothing Like This|No workspace has the id or name \"Nothing Like This\"."

# --- A server that reads markup gets outside text escaped in the body, so it shows as typed.
kill "$server_pid"
wait "$server_pid" 2>/dev/null
"$notification_server" "$notifications" body-markup >"$scratch/server.out" &
server_pid=$!
for _ in $(seq 1 50); do [ "$(grep -c ready "$scratch/server.out")" -ge 1 ] && break; sleep 0.1; done
"$quillmar" launch "<b>Bold</b> & Co" >/dev/null 2>&1
expect "the body is escaped for a server that reads markup" "$(notified 3)" \
  "Quillmar|app.quillmar.desktop|Could not launch <b>Bold</b> & Co|No workspace has the id or name &quot;&lt;b&gt;Bold&lt;/b&gt; &amp; Co&quot;."

# --- "Launch search": the window is asked to show the search (no display here: only the answer).
expect "launching a search answers at once" "$(gnome LaunchSearch "['dev', 'docs']" 0)" "()"

finish
