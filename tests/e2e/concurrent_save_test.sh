#!/usr/bin/env bash
# Several processes save through `quillmar invoke` into one database at the same time, the first
# of them creating it: every save succeeds and every saved workspace is in the list afterwards.
# Usage: concurrent_save_test.sh PATH-TO-QUILLMAR
set -uo pipefail

quillmar=$1
source "$(dirname "$0")/checks.sh"
export HOME=$scratch/home XDG_CONFIG_HOME=$scratch/config XDG_DATA_HOME=$scratch/data
unset APP_SANDBOX_CONTAINER_ID
mkdir -p "$HOME" "$XDG_CONFIG_HOME" "$XDG_DATA_HOME" "$scratch/results"

processes=8
saves_per_process=10

# saver P: saves its workspaces one after the other; each failure leaves its message behind.
saver() {
  local p=$1 i status
  for i in $(seq 1 "$saves_per_process"); do
    "$quillmar" invoke save_workspace - >/dev/null 2>"$scratch/results/$p-$i.err" <<JSON
{"workspace":{"id":"p$p-w$i","name":"Process $p save $i","description":"","icon":"code",
 "accent":"persimmon","createdAt":"2026-10-01T09:00:00Z","updatedAt":"2026-10-01T09:00:00Z",
 "applications":[],"websites":[{"id":"w1","url":"https://example.com/$p/$i","label":""}],"folders":[]}}
JSON
    status=$?
    echo "$status" >"$scratch/results/$p-$i.status"
  done
}

# All of them wait for one file, so that they start together.
for p in $(seq 1 "$processes"); do
  (until [ -e "$scratch/go" ]; do sleep 0.01; done; saver "$p") &
done
sleep 0.5
touch "$scratch/go"
wait

ok=0
failed=0
for result in "$scratch"/results/*.status; do
  if [ "$(cat "$result")" = 0 ]; then ok=$((ok + 1)); else failed=$((failed + 1)); fi
done
errors=$(cat "$scratch"/results/*.err | sort | uniq -c)
run invoke list_workspaces
listed=$(grep -o '"id":"p[0-9]*-w[0-9]*"' <<<"$out" | sort -u | wc -l)
echo "$processes processes, $((processes * saves_per_process)) saves: $ok succeeded, $failed failed, $listed listed"

expect "every save succeeded" "$ok:$failed" "$((processes * saves_per_process)):0"
expect "no save wrote an error" "$errors" ""
expect "the list holds every saved workspace" "$status:$listed" "0:$((processes * saves_per_process))"
finish
