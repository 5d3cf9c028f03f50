#!/usr/bin/env bash
# Whole-program checks of the resource stage of `save_workspace` and of `inspect_folders`, through
# `quillmar invoke` against a real database and real folders in a fresh home folder.
# Usage: folder_resources_test.sh PATH-TO-QUILLMAR
set -uo pipefail

quillmar=$1
source "$(dirname "$0")/checks.sh"
home=$scratch
export HOME=$home
unset XDG_CONFIG_HOME APP_SANDBOX_CONTAINER_ID


workspace() {  # workspace ID WEBSITES FOLDERS
  printf '{"id":"%s","name":"Development","description":"","icon":"code","accent":"persimmon",' "$1"
  printf '"createdAt":"2026-10-01T09:00:00Z","updatedAt":"2026-10-01T09:00:00Z",'
  printf '"applications":[],"websites":[%s],"folders":[%s]}' "$2" "$3"
}

mkdir -p "$home/Projects"
run invoke save_workspace "{\"workspace\":$(workspace one '' '{"id":"f1","path":"~/Projects","keep":1},{"id":"f2","path":"/nonexistent-quillmar/Gone","bookmark":"AAAA","securityScoped":false}')}"
expect "save with folders replies null" "$status:$out:$err" "0:null:"
run invoke list_workspaces
folders=$(grep -o '"folders":\[[^]]*\]' <<<"$out")
expect "a folder given as ~/Projects is stored at its absolute path with a fresh bookmark" \
  "$(grep -o '{"bookmark":"[A-Za-z0-9+/=]*","id":"f1","keep":1,"path":"[^"]*","securityScoped":false}' <<<"$folders" | grep -o '"path":"[^"]*"')" \
  "\"path\":\"$home/Projects\""
expect "an unresolvable folder is stored unchanged" \
  "$(grep -o '{"bookmark":"AAAA","id":"f2","path":"/nonexistent-quillmar/Gone","securityScoped":false}' <<<"$folders" | wc -l)" "1"

# The stored bookmark still finds the folder after it was renamed.
bookmark=$(grep -o '{"bookmark":"[^"]*","id":"f1"' <<<"$folders" | sed 's/{"bookmark":"\([^"]*\)".*/\1/')
mv "$home/Projects" "$home/Renamed"
run invoke inspect_folders "{\"folders\":[{\"id\":\"f1\",\"path\":\"~/Projects\",\"bookmark\":\"$bookmark\"}]}"
expect "inspection reports the renamed folder's new path" "$(grep -o '"path":"[^"]*"' <<<"$out")" \
  "\"path\":\"$home/Renamed\""
expect "inspection gives it a fresh bookmark and no error" \
  "$(grep -c '"error":null' <<<"$out"):$(grep -c "\"bookmark\":\"$bookmark\"" <<<"$out")" "1:0"
run invoke inspect_folders '{"folders":[{"id":"f1","path":"/x","bookmark":"not base64"}]}'
expect "an invalid bookmark is reported in the folder's error" "$(grep -o '"error":"[^"]*"' <<<"$out")" \
  '"error":"Saved folder permission is invalid. Choose the folder again."'

before=$("$quillmar" invoke list_workspaces)
sites=$(for i in $(seq 1 31); do printf '{"id":"w%s","url":"https://example.com/","label":""},' "$i"; done)
run invoke save_workspace "{\"workspace\":$(workspace two "${sites%,}" '')}"
expect "31 websites fail" "$status:$err" "1:Use at most 30 resources of each kind"
expect "nothing is written" "$("$quillmar" invoke list_workspaces)" "$before"

run invoke select_folders '{"existing":[]}'
expect "the picker needs the desktop" "$status:$err" "1:Cannot open the folder picker"

finish
