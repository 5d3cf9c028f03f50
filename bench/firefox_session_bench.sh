#!/usr/bin/env bash
# Reads a generated 100 MB Firefox session with Quillmar's reader and with Debian's python3 (lz4, json)
# on the same file, each in a fresh process; prints time and peak memory of both.
# Usage: bench/firefox_session_bench.sh [BUILD-FOLDER]
set -euo pipefail
build=${1:-build}
bench=$build/bench/firefox_session_bench
file=$(mktemp --suffix=.jsonlz4)
trap 'rm -f "$file"' EXIT

"$bench" generate "$file" 100
"$bench" read "$file"
/usr/bin/python3 - "$file" <<'PY'
import json, resource, struct, sys, time, lz4.block
start = time.monotonic()
data = open(sys.argv[1], "rb").read()
assert data[:8] == b"mozLz40\0"
document = json.loads(lz4.block.decompress(data[12:], uncompressed_size=struct.unpack("<I", data[8:12])[0]))
tabs = [t for w in document.get("windows", []) for t in w.get("tabs", []) if not t.get("isPrivate")]
seconds = time.monotonic() - start
peak = resource.getrusage(resource.RUSAGE_SELF).ru_maxrss / 1024
print(f"python3:  {len(tabs)} tabs in {seconds:.3f} s, peak memory {peak:.1f} MB")
PY
