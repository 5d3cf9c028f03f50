#!/usr/bin/env bash
# Reads a generated Chromium session of many tabs (three history entries each, most pages titled)
# through Quillmar's tab import (`quillmar invoke import_browser_tabs`, which starts the tab host
# beside it), and the same file with Debian's python3 doing the same work (the session's commands
# replayed, each tab's selected entry kept when it is a web address, the reply written as JSON).
# Prints the time and peak memory of both, each in a fresh process.
# Usage: bench/chromium_session_bench.sh [BUILD-FOLDER] [TABS]
set -euo pipefail
build=${1:-build}
tabs=${2:-100000}
quillmar=$(realpath "$build/bin/quillmar")
scratch=$(mktemp -d)
standin=
trap 'kill $standin 2>/dev/null; rm -rf "$scratch"' EXIT
profile=$scratch/home/.config/chromium/Default
mkdir -p "$profile/Sessions" "$scratch/bin"

/usr/bin/python3 - "$profile/Sessions/Session_13370000000000000" "$tabs" <<'PY'
import random, struct, sys
random.seed(1)
def record(command, payload): return struct.pack("<H", len(payload) + 1) + bytes([command]) + payload
def padded(b): return b + b"\0" * (-len(b) % 4)
def navigation(tab, index, url, title):
    t = title.encode("utf-16-le")
    f = struct.pack("<ii", tab, index) + padded(struct.pack("<i", len(url)) + url) + \
        padded(struct.pack("<i", len(title)) + t) + struct.pack("<ii", 0, 0)
    return struct.pack("<I", len(f)) + f
out = [b"SNSS" + struct.pack("<i", 3)]
for tab in range(1, int(sys.argv[2]) + 1):
    window = 1 + tab // 200
    out.append(record(0, struct.pack("<ii", window, tab)) + record(2, struct.pack("<ii", tab, tab % 200)))
    for index in range(3):
        page = random.randrange(100000)
        url = b"https://example%d.org/articles/%d?ref=session" % (random.randrange(50), page)
        title = "" if random.random() < 0.1 else "Article %d \u2014 Example" % page
        out.append(record(6, navigation(tab, index, url, title)))
    out.append(record(7, struct.pack("<ii", tab, 2)))
open(sys.argv[1], "wb").write(b"".join(out))
PY
echo "session file $(stat -c %s "$profile/Sessions/Session_13370000000000000") bytes"

cp /bin/sleep "$scratch/bin/chromium"  # the browser is running while its tabs are read
"$scratch/bin/chromium" 600 &
standin=$!

HOME=$scratch/home /usr/bin/time -f "quillmar: %e s (user %U s, system %S s), peak memory %M KB (the largest process)" \
  "$quillmar" invoke import_browser_tabs '{"browserId":"org.chromium.Chromium"}' |
  /usr/bin/python3 -c 'import json, sys; r = json.load(sys.stdin); print(len(r["tabs"]), "tabs")'

/usr/bin/time -f "python3:  %e s (user %U s, system %S s), peak memory %M KB" /usr/bin/python3 - \
  "$profile/Sessions/Session_13370000000000000" <<'PY'
import json, struct, sys
data = open(sys.argv[1], "rb").read()
assert data[:4] == b"SNSS"
tabs, position = {}, 8
while position + 3 <= len(data):
    size, command = struct.unpack_from("<HB", data, position)
    payload = data[position + 3:position + 2 + size]
    position += 2 + size
    if command == 0:
        window, tab = struct.unpack_from("<ii", payload)
        tabs.setdefault(tab, {"entries": {}})["window"] = window
    elif command == 2:
        tab, index = struct.unpack_from("<ii", payload)
        tabs.setdefault(tab, {"entries": {}})["index"] = index
    elif command == 6:
        tab, index, length = struct.unpack_from("<iii", payload, 4)
        url = payload[16:16 + length].decode("utf-8", "replace")
        at = 16 + length + (-length % 4)
        (units,) = struct.unpack_from("<i", payload, at)
        title = payload[at + 4:at + 4 + 2 * units].decode("utf-16-le", "replace")
        tabs.setdefault(tab, {"entries": {}})["entries"][index] = (url, title)
    elif command == 7:
        tab, index = struct.unpack_from("<ii", payload)
        tabs.setdefault(tab, {"entries": {}})["selected"] = index
windows = {}
for tab_id, tab in tabs.items():
    windows.setdefault(tab.get("window", 0), []).append((tab.get("index", 0), tab_id, tab))
out = []
for w, window in enumerate(sorted(windows)):
    for t, (_, tab_id, tab) in enumerate(sorted(windows[window])):
        url, title = tab["entries"].get(tab.get("selected", 0), ("", ""))
        if url.lower().startswith(("http://", "https://")):
            out.append({"id": "org.chromium.Chromium:%d:%d" % (w, t), "browserId": "org.chromium.Chromium",
                        "title": title or url, "url": url, "windowIndex": w + 1})
print(len(json.dumps({"tabs": out, "running": True, "skipped": 0})) and len(out), "tabs")
PY
