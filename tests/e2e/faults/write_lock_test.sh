#!/usr/bin/env bash
# Another process holds the database's write lock for longer than the program waits for it: a save
# fails with a message and changes nothing, reading still works meanwhile, and once the lock is
# given back the same save succeeds.
# Usage: write_lock_test.sh PATH-TO-QUILLMAR PATH-TO-HOLD_WRITE_LOCK
set -uo pipefail

quillmar=$1
hold_write_lock=$2
source "$(dirname "$0")/faults.sh"

run invoke save_workspace "$(workspace first)"
expect "a workspace is saved first" "$status:$err" "0:"

# The holder keeps the lock until its standard input (this fifo) is closed.
mkfifo "$scratch/release" "$scratch/holder"
"$hold_write_lock" "$database" <"$scratch/release" >"$scratch/holder" &
holder=$!
exec 3>"$scratch/release"
read -r locked <"$scratch/holder"
expect "the other process holds the lock" "$locked" "locked"

run invoke save_workspace "$(workspace second)"
expect "the save while locked" "$status:$err" "1:database is locked"
run invoke list_workspaces
expect "listing while locked" "$status:$(saved_ids)" "0:first"

exec 3>&-
wait "$holder"
run invoke save_workspace "$(workspace second)"
expect "the save once the lock is given back" "$status:$err" "0:"
expect "both are stored" "$(saved_ids | tr '\n' ' ')" "first second "
finish
