#!/usr/bin/env bash
# The configuration folder and the database on a read-only file system (a read-only bind mount, so
# that it holds for root too): every command answers, with its result or a message, nothing crashes
# and the database file is left as it was. The library is still read: listed, exported and
# launched; saves and removals say that it is read-only. Then a database file that cannot be opened
# for writing in a writable folder.
# Usage: read_only_test.sh PATH-TO-QUILLMAR
set -uo pipefail

quillmar=$1
mount_namespace=1
source "$(dirname "$0")/faults.sh"

# Each command that reads or keeps local state, with fitting arguments. (The network commands and
# those that open something for the user are left out: they have nothing stored to lose here.)
every_command() {  # every_command CASE
  local calls=(
    "list_workspaces" "save_workspace $(workspace fresh)" 'remove_workspace {"workspaceId":"kept"}'
    'launch_workspace {"workspaceId":"kept"}' "discover_applications" "detect_running_applications"
    'application_icon {"id":"com.example.Editor"}' 'folder_icon {"path":"/tmp"}'
    'inspect_folders {"folders":[]}' 'select_folders {"existing":[]}'
    'import_browser_tabs {"browserId":"org.mozilla.firefox"}')
  local call
  for call in "${calls[@]}"; do
    # shellcheck disable=SC2086 # the command and its JSON are one word each
    run invoke $call
    expect "$1: ${call%% *} ends normally" "$([ "$status" -le 1 ] && echo yes)" "yes"
    expect "$1: ${call%% *} answers" "$([ -n "$out$err" ] && echo yes)" "yes"
  done
}

run invoke save_workspace "$(workspace kept)"
expect "a workspace is saved first" "$status:$err" "0:"
before=$(cat "$database"* | md5sum)

read_only_message="The workspace library is read-only (its folder or disk cannot be written); changes cannot be saved"
still_read() {  # still_read CASE: the library is listed and exported; changes are refused, saying why
  expect "$1: listed" "$(saved_ids)" "kept"
  run export
  expect "$1: exported" "$status:$(jq -r '[.workspaces[].id] | join(",")' <<<"$out")" "0:kept"
  run list
  expect "$1: list" "$status:$(cut -f2 <<<"$out")" "0:kept"
  run invoke save_workspace "$(workspace fresh)"
  expect "$1: a save says the library is read-only" "$status:$err" "1:$read_only_message"
  run invoke remove_workspace '{"workspaceId":"kept"}'
  expect "$1: a removal says the library is read-only" "$status:$err" "1:$read_only_message"
}

mount --bind "$XDG_CONFIG_HOME" "$XDG_CONFIG_HOME" && mount -o remount,bind,ro "$XDG_CONFIG_HOME"
every_command "read-only folder"
still_read "read-only folder"
expect "read-only folder: the database is unchanged" "$(cat "$database"* | md5sum)" "$before"
umount "$XDG_CONFIG_HOME"

mount --bind "$database" "$database" && mount -o remount,bind,ro "$database"
every_command "read-only database file"
still_read "read-only database file"
umount "$database"
expect "the stored workspace is still there" "$(saved_ids)" "kept"
finish
