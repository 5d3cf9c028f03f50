#!/usr/bin/env bash
# The system opener hangs (and leaves a child of its own behind, as a shell script does): the
# launch still ends, within the opener's deadline and well inside this script's bound, and names
# the resource that could not be opened. A second resource after it is still tried.
# Usage: hung_opener_test.sh PATH-TO-QUILLMAR [BOUND-SECONDS]
set -uo pipefail

source "$(dirname "$0")/faults.sh"
bound=${2:-200}

# The launch finds its opener beside the program: a copy of the program beside a hung one.
mkdir -p "$scratch/bin"
cp "$1" "$scratch/bin/quillmar"
quillmar=$scratch/bin/quillmar
cat >"$scratch/bin/quillmar-open" <<SCRIPT
#!/bin/sh
echo "\$@" >>"$scratch/opened"
echo \$\$ >>"$scratch/pids"
sleep 100000 &
echo \$! >>"$scratch/pids"
wait
SCRIPT
chmod +x "$scratch/bin/quillmar-open"

printf '{"workspace":{"id":"web","name":"Web","description":"","icon":"code","accent":"persimmon",' >"$scratch/args"
printf '"createdAt":"2026-10-01T09:00:00Z","updatedAt":"2026-10-01T09:00:00Z","applications":[],' >>"$scratch/args"
printf '"websites":[{"id":"w1","url":"https://example.com/","label":""},' >>"$scratch/args"
printf '{"id":"w2","url":"https://example.org/","label":""}],"folders":[],"snapshot":null}}' >>"$scratch/args"
run invoke save_workspace - <"$scratch/args"
expect "the workspace is saved" "$status:$err" "0:"

out=$(timeout -s KILL "$bound" "$quillmar" invoke launch_workspace '{"workspaceId":"web"}' 2>"$scratch/stderr")
status=$?
expect "the launch ends by itself and answers" "$status" "0"
expect "each website has an error" "$(grep -o '"error":"[^"]' <<<"$out" | wc -l)" "2"
expect "both were tried" "$(cat "$scratch/opened" 2>/dev/null | wc -l)" "2"
echo "launch answered: $out"
# The hung openers and their children were ended with the launch; none is left running.
left=$(while read -r pid; do kill -0 "$pid" 2>/dev/null && echo "$pid"; done <"$scratch/pids")
expect "no opener left behind" "$left" ""
for pid in $left; do kill -9 "$pid"; done
finish
