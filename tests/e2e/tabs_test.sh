#!/usr/bin/env bash
# Whole-program checks of the tab import through `quillmar invoke`: the tab host beside the
# program reading a Chromium session, the Firefox session reader, and their failures. Browsers
# are stand-ins: copies of sleep under the browser's process name, in a fresh home folder.
# Usage: tabs_test.sh PATH-TO-QUILLMAR
set -uo pipefail

quillmar=$1
source "$(dirname "$0")/checks.sh"
home=$scratch/home
mkdir -p "$home"
export HOME=$home
unset XDG_CONFIG_HOME

standins=()
start_standin() {  # start_standin NAME: a process of that name until the script ends
  mkdir -p "$scratch/bin"
  cp /bin/sleep "$scratch/bin/$1"
  "$scratch/bin/$1" 600 &
  standins+=($!)
}
trap 'kill "${standins[@]}" 2>/dev/null; rm -rf "$scratch"' EXIT

run invoke import_browser_tabs '{"browserId":"com.apple.safari"}'
expect "an identifier in the wrong case is refused" "$status:$err" \
  "1:This browser does not expose a supported tab interface. Supported: Safari, Firefox, Chrome, Edge, Brave, Chromium, Vivaldi and Opera."

run invoke import_browser_tabs '{"browserId":"com.apple.Safari"}'
expect "Safari cannot be found here" "$status:$err" \
  "1:This browser could not be found. Install or open it, then try reading tabs again."

# A Chromium session: two windows, a settings page skipped, a title taken from History.
/usr/bin/python3 - "$home/.config/chromium/Default" <<'PY'
import os, sqlite3, struct, sys
profile = sys.argv[1]
os.makedirs(profile + "/Sessions")
def record(command, payload): return struct.pack("<H", len(payload) + 1) + bytes([command]) + payload
def padded(b): return b + b"\0" * (-len(b) % 4)
def navigation(tab, url, title):
    t = title.encode("utf-16-le")
    f = struct.pack("<ii", tab, 0) + padded(struct.pack("<i", len(url)) + url) + padded(struct.pack("<i", len(title)) + t)
    return struct.pack("<I", len(f)) + f
data = b"SNSS" + struct.pack("<i", 3)
for window, tab, index, url, title in [(1, 1, 0, b"http://127.0.0.1:9/a", "Page A"),
                                       (1, 2, 1, b"chrome://settings/", "Settings"),
                                       (2, 3, 0, b"http://127.0.0.1:9/b", "")]:
    data += record(0, struct.pack("<ii", window, tab)) + record(2, struct.pack("<ii", tab, index))
    data += record(6, navigation(tab, url, title))
open(profile + "/Sessions/Session_13370000000000000", "wb").write(data + b"\x09\x00\x06")
db = sqlite3.connect(profile + "/History")
db.execute("CREATE TABLE urls(id INTEGER PRIMARY KEY, url TEXT, title TEXT)")
db.execute("INSERT INTO urls(url, title) VALUES ('http://127.0.0.1:9/b', 'Page B')")
db.commit()
PY
start_standin chromium
run invoke import_browser_tabs '{"browserId":"org.chromium.Chromium"}'
expect "Chromium's tabs in order, titled, the settings page skipped" "$status:$out" \
  '0:{"tabs":[{"id":"org.chromium.Chromium:0:0","browserId":"org.chromium.Chromium","title":"Page A","url":"http://127.0.0.1:9/a","windowIndex":1},{"id":"org.chromium.Chromium:1:0","browserId":"org.chromium.Chromium","title":"Page B","url":"http://127.0.0.1:9/b","windowIndex":2}],"running":true,"skipped":1}'

# Firefox: the newest of two profiles, read while a process named firefox-esr runs.
/usr/bin/python3 - "$home/.mozilla/firefox" <<'PY'
import json, os, struct, sys, lz4.block
root = sys.argv[1]
for name, url, stamp in [("old.default", "http://127.0.0.1:9/old", 1000), ("new.default-esr", "http://127.0.0.1:9/new", 2000)]:
    os.makedirs(f"{root}/{name}/sessionstore-backups")
    document = json.dumps({"windows": [{"tabs": [{"index": 1, "entries": [{"url": url, "title": name}]},
                                                 {"index": 1, "entries": [{"url": "about:config"}]}]}]}).encode()
    path = f"{root}/{name}/sessionstore-backups/recovery.jsonlz4"
    open(path, "wb").write(b"mozLz40\0" + struct.pack("<I", len(document)) + lz4.block.compress(document, store_size=False))
    os.utime(path, (stamp, stamp))
PY
start_standin firefox-esr
run invoke import_browser_tabs '{"browserId":"org.mozilla.firefox"}'
expect "Firefox's newest profile, about: pages counted" "$status:$out" \
  '0:{"tabs":[{"id":"org.mozilla.firefox:0:0","browserId":"org.mozilla.firefox","title":"new.default-esr","url":"http://127.0.0.1:9/new","windowIndex":1}],"running":true,"skipped":1}'

# Only the user's own Firefox counts: the program run as another user sees the one above as not
# running (and so never reads a session that is not its user's).
if [ "$(id -u)" -eq 0 ]; then
  other_home=$(mktemp -d)
  chown 65534:65534 "$other_home"
  out=$(HOME=$other_home setpriv --reuid=65534 --regid=65534 --clear-groups \
    "$quillmar" invoke import_browser_tabs '{"browserId":"org.mozilla.firefox"}' 2>&1)
  status=$?
  rm -rf "$other_home"
  expect "another user's Firefox is not running for this user" "$status:$out" \
    '0:{"tabs":[],"running":false,"skipped":0}'
else
  echo "SKIP another user's Firefox: starting the program as another user needs root"
fi

run invoke authorize_firefox_tabs
expect "no panel without a window" "$status:$err" "1:Cannot open Firefox access picker."

finish
