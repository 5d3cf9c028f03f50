#!/usr/bin/env bash
# The configuration folder on a small file system that fills up: the save that no longer fits fails
# with a message, and every workspace saved before it is still there, whole. An export to a full disk
# fails the same way.
# Usage: full_disk_test.sh PATH-TO-QUILLMAR
set -uo pipefail

quillmar=$1
mount_namespace=1
source "$(dirname "$0")/faults.sh"

mount -t tmpfs -o size=1m tmpfs "$XDG_CONFIG_HOME"
saved=()
for ((i = 0; i < 40; i++)); do
  workspace "w$i" 100000 >"$scratch/args"
  run invoke save_workspace - <"$scratch/args"
  [ "$status" != 0 ] && break
  saved+=("w$i")
done
expect_message "the save that does not fit"
expect "the disk filled up after a few saves" "$([ "${#saved[@]}" -gt 0 ] && [ "$i" -lt 40 ] && echo yes)" "yes"
echo "disk full after ${#saved[@]} saves: $err"

run invoke list_workspaces
expect "the earlier workspaces are listed" "$status:$(grep -o '"id":"[^"]*"' <<<"$out" | cut -d'"' -f4 | tr '\n' ' ')" \
  "0:${saved[*]} "
expect "each of them whole" "$(grep -o '"padding":"x*"' <<<"$out" | awk '{ print length($0) }' | sort -u)" "100012"

# An export that does not fit fails with the reason and leaves the earlier export as it was, with
# nothing beside it.
mkdir "$scratch/exports"
mount -t tmpfs -o size=64k tmpfs "$scratch/exports"
echo old >"$scratch/exports/library.json"
run export "$scratch/exports/library.json"
expect "an export to a full disk says why" "$status:$err" \
  "1:Could not write $scratch/exports/library.json: No space left on device."
expect "the earlier export is left, and nothing else" \
  "$(cat "$scratch/exports/library.json"):$(ls -A "$scratch/exports" | tr '\n' ' ')" "old:library.json "
umount "$scratch/exports"

umount "$XDG_CONFIG_HOME"
finish
