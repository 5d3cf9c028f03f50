#!/usr/bin/env bash
# The system opener hangs, with a child of its own that keeps the opener's output open: the launch
# still ends by itself (the opener's deadline, well inside this script's bound), the opener is
# stopped, and the website it could not open carries the error that says so. The tab host hangs
# the same way: the tab import ends with its own message and the host is stopped.
# Usage: hung_helpers_test.sh PATH-TO-QUILLMAR [BOUND-SECONDS]
set -uo pipefail

source "$(dirname "$0")/faults.sh"
bound=${2:-180}

# The launch finds its opener beside the program: a copy of the program (with its command-line
# module) beside a hung one.
mkdir -p "$scratch/bin"
cp "$1" "$scratch/bin/quillmar"
cp "$(dirname "$1")/quillmar-command-line.so" "$scratch/bin/"
quillmar=$scratch/bin/quillmar
cat >"$scratch/bin/quillmar-open" <<SCRIPT
#!/bin/sh
echo "\$@" >>"$scratch/opened"
echo \$\$ >>"$scratch/opener"
sleep 100000 &
echo \$! >>"$scratch/child"
wait
SCRIPT
chmod +x "$scratch/bin/quillmar-open"

printf '{"workspace":{"id":"web","name":"Web","description":"","icon":"code","accent":"persimmon",' >"$scratch/args"
printf '"createdAt":"2026-10-01T09:00:00Z","updatedAt":"2026-10-01T09:00:00Z","applications":[],' >>"$scratch/args"
printf '"websites":[{"id":"w1","url":"https://example.com/","label":""}],"folders":[],' >>"$scratch/args"
printf '"snapshot":null}}' >>"$scratch/args"
run invoke save_workspace - <"$scratch/args"
expect "the workspace is saved" "$status:$err" "0:"

out=$(timeout -s KILL "$bound" "$quillmar" invoke launch_workspace '{"workspaceId":"web"}' 2>"$scratch/stderr")
status=$?
expect "the launch ends by itself" "$status" "0"
expect "the website carries the opener's error" "$out" \
  '[{"resource":"https://example.com/","error":"macOS open timed out after 60 seconds and was stopped"}]'
expect "the opener was started once" "$(wc -l <"$scratch/opened")" "1"
expect "the opener was stopped" "$(kill -0 "$(cat "$scratch/opener")" 2>/dev/null || echo stopped)" "stopped"

cat >"$scratch/bin/quillmar-tab-host" <<SCRIPT
#!/bin/sh
echo \$\$ >>"$scratch/tab-host"
sleep 100000 &
echo \$! >>"$scratch/child"
wait
SCRIPT
chmod +x "$scratch/bin/quillmar-tab-host"
timeout -s KILL "$bound" "$quillmar" invoke import_browser_tabs '{"browserId":"org.chromium.Chromium"}' \
  >"$scratch/stdout" 2>"$scratch/stderr"
status=$?
expect "the tab import ends by itself with its message" "$status:$(cat "$scratch/stderr")" \
  "1:Browser access timed out. Check System Settings → Privacy & Security → Automation for Quillmar, then retry."
expect "the tab host was stopped" "$(kill -0 "$(cat "$scratch/tab-host")" 2>/dev/null || echo stopped)" "stopped"
kill -9 $(cat "$scratch/child") 2>/dev/null
finish
