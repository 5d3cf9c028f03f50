#!/usr/bin/env bash
# A stream of saves is cut by kill -9 at a random moment, round after round. Afterwards the
# database opens, every save that was acknowledged (exit 0) is there, and every stored workspace is
# whole: its padding has the length it was saved with.
# Usage: killed_during_saves_test.sh PATH-TO-QUILLMAR [ROUNDS]
set -uo pipefail

quillmar=$1
rounds=${2:-25}
source "$(dirname "$0")/faults.sh"
acknowledged=$scratch/acknowledged
: >"$acknowledged"

# One writer per round: saves until it is killed, noting each save that returned success.
writer() {  # writer ROUND
  local i
  for ((i = 0; ; i++)); do
    workspace "r$1-$i" $((RANDOM * 8)) >"$scratch/args-$1"
    "$quillmar" invoke save_workspace - <"$scratch/args-$1" >/dev/null 2>&1 &&
      echo "r$1-$i" >>"$acknowledged"
  done
}
export -f writer workspace
export quillmar scratch acknowledged

for ((round = 0; round < rounds; round++)); do
  # A session of its own, so one kill takes the writer and the save it is running together.
  setsid bash -c "writer $round" &
  writer_pid=$!
  # The kill takes the writer's session, so wait until the writer has made it: a kill that came
  # first would find no such group and leave the writer saving for ever.
  for _ in $(seq 1 500); do
    [ "$(ps -o sid= -p "$writer_pid" 2>/dev/null | tr -d ' ')" = "$writer_pid" ] && break
    sleep 0.01
  done
  sleep "0.$((RANDOM % 10))$((RANDOM % 10))"
  kill -9 -- "-$writer_pid"
  wait "$writer_pid" 2>/dev/null

  run invoke list_workspaces
  if [ "$status" != 0 ]; then
    expect "round $round: the database opens and lists" "$status:$err" "0:"
    break
  fi
  listed=$(grep -o '"id":"[^"]*"' <<<"$out" | cut -d'"' -f4 | sort)
  missing=$(comm -23 <(sort "$acknowledged") <(echo "$listed"))
  expect "round $round: every acknowledged save is stored" "$missing" ""
  # Each payload's padding is a run of x whose length is a multiple of 8, as saved.
  torn=$(grep -o '"padding":"x*"' <<<"$out" | awk '{ if ((length($0) - 12) % 8 != 0) print }')
  expect "round $round: no payload is torn" "$torn" ""
done
echo "$(wc -l <"$acknowledged") acknowledged saves in $rounds rounds"
expect "some saves completed between the kills" "$([ -s "$acknowledged" ] && echo yes)" "yes"
finish
