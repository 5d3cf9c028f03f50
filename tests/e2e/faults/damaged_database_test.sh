#!/usr/bin/env bash
# A database file damaged in three ways: its header overwritten, cut short, and a page in the
# middle overwritten. The program starts, says what is wrong, and never writes over the file.
# Usage: damaged_database_test.sh PATH-TO-QUILLMAR
set -uo pipefail

quillmar=$1
source "$(dirname "$0")/faults.sh"

for i in 1 2 3 4 5 6; do
  workspace "w$i" 3000 >"$scratch/args"
  run invoke save_workspace - <"$scratch/args"
done
expect "the database is filled first" "$(saved_ids | wc -l)" "6"
cp "$database" "$scratch/pristine"
size=$(stat -c %s "$database")

# damage CASE: turns the pristine copy into the damaged database of CASE.
damage() {
  cp "$scratch/pristine" "$database"
  case $1 in
    header) printf 'this is no database at all' | dd of="$database" conv=notrunc status=none ;;
    cut-short) truncate -s $((size / 2 + 100)) "$database" ;;
    page) head -c 4096 /dev/urandom | dd of="$database" bs=4096 seek=2 conv=notrunc status=none ;;
  esac
}

for damage_case in header cut-short page; do
  damage "$damage_case"
  before=$(md5sum <"$database")
  run invoke list_workspaces
  expect_message "$damage_case: listing"
  echo "$damage_case: $err"
  workspace fresh >"$scratch/args"
  run invoke save_workspace - <"$scratch/args"
  expect_message "$damage_case: saving"
  run invoke remove_workspace '{"workspaceId":"w1"}'
  expect_message "$damage_case: removing"
  expect "$damage_case: the file is not written over" "$(md5sum <"$database")" "$before"
done
finish
