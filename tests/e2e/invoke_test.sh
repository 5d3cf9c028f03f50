#!/usr/bin/env bash
# Whole-program checks of `quillmar invoke` against a real database in a fresh home folder.
# Usage: invoke_test.sh PATH-TO-QUILLMAR
set -uo pipefail

quillmar=$1
source "$(dirname "$0")/checks.sh"
home=$scratch
export HOME=$home
unset XDG_CONFIG_HOME

workspace() {  # workspace ID [EXTRA-MEMBERS]: members deliberately not in key order
  printf '{"name":"Development","id":"%s","description":"","icon":"code","accent":"persimmon",' "$1"
  printf '"updatedAt":"2026-10-01T09:00:00Z","createdAt":"2026-10-01T09:00:00Z",'
  printf '"websites":[{"label":"","url":"https://example.com/","id":"w1","browserId":"com.google.Chrome"}],'
  printf '"applications":[],"folders":[],"snapshot":null,"shortcut":{"key":"1"}%s}' "${2:-}"
}

run invoke list_workspaces
expect "empty database lists []" "$status:$out" "0:[]"
expect "database created under ~/.config" "$(test -f "$home/.config/app.quillmar.desktop/quillmar.db" && echo yes)" "yes"
# A new library is its owner's alone, its -wal and -shm too; a folder the user made keeps its mode.
library=$home/.config/app.quillmar.desktop
expect "a new library is private" "$(stat -c %a "$home/.config" "$library" "$library/quillmar.db" | tr '\n' ' ')" \
  "700 700 600 "
expect "its -wal and -shm are private" "$(/usr/bin/python3 -c '
import os, sqlite3, sys
db = sqlite3.connect(sys.argv[1]); db.execute("select count(*) from workspaces").fetchall()
print(" ".join(oct(os.stat(sys.argv[1] + s).st_mode & 0o777) for s in ("-wal", "-shm")))' "$library/quillmar.db")" \
  "0o600 0o600"
mkdir -m 755 "$home/own-config"
XDG_CONFIG_HOME=$home/own-config run invoke list_workspaces
expect "an existing configuration folder keeps its mode" \
  "$(stat -c %a "$home/own-config" "$home/own-config/app.quillmar.desktop" | tr '\n' ' ')" "755 700 "

run invoke save_workspace "{\"workspace\":$(workspace one)}"
expect "save replies null" "$status:$out" "0:null"
run invoke list_workspaces
expect "listed with keys in ascending order, unknown members unchanged" "$out" \
  '[{"accent":"persimmon","applications":[],"createdAt":"2026-10-01T09:00:00Z","description":"","folders":[],"icon":"code","id":"one","name":"Development","shortcut":{"key":"1"},"snapshot":null,"updatedAt":"2026-10-01T09:00:00Z","websites":[{"browserId":"com.google.Chrome","id":"w1","label":"","url":"https://example.com/"}]}]'

run invoke save_workspace "{\"workspace\":$(workspace two)}"
run invoke save_workspace "{\"workspace\":$(workspace one ',"extra":"renamed"')}"
run invoke list_workspaces
expect "re-saving keeps one row in its place" "$(grep -o '"id":"[a-z]*","name"' <<<"$out" | tr '\n' ' ')" \
  '"id":"one","name" "id":"two","name" '
expect "re-saving replaces the payload" "$(grep -c '"extra":"renamed"' <<<"$out")" "1"

# A payload of exactly 1,048,576 bytes is stored; one byte more is too large, also when invalid.
base=$(workspace big ',"padding":""' | wc -c)
pad=$((1048576 - base))
printf '{"workspace":%s}' "$(workspace big ",\"padding\":\"$(head -c "$pad" /dev/zero | tr '\0' x)\"")" >"$home/exact.json"
run invoke save_workspace - <"$home/exact.json"
expect "1,048,576-byte payload is stored" "$status:$out" "0:null"
printf '{"workspace":%s}' "$(workspace big2 ",\"padding\":\"$(head -c "$pad" /dev/zero | tr '\0' x)x\"")" >"$home/over.json"
run invoke save_workspace - <"$home/over.json"
expect "one byte more is too large" "$status:$err" "1:Workspace is too large"
sed 's/"icon":"code"/"icon":"Code"/' "$home/over.json" >"$home/over-invalid.json"
run invoke save_workspace - <"$home/over-invalid.json"
expect "too large wins over invalid" "$status:$err" "1:Workspace is too large"

long_id=$(head -c 101 /dev/zero | tr '\0' i)
run invoke save_workspace "{\"workspace\":$(workspace "$long_id")}"
expect "101-byte id" "$status:$err" "1:Invalid workspace ID"
run invoke save_workspace "{\"workspace\":$(workspace 'a\nb')}"
expect "id with a line feed" "$status:$err" "1:Invalid workspace ID"
run invoke save_workspace '{"workspace":[]}'
expect "a workspace that is not an object" "$status:$err" "1:Missing workspace name"

run invoke remove_workspace '{"workspaceId":"never-saved"}'
expect "removing an unknown id replies null" "$status:$out" "0:null"
run invoke remove_workspace '{"workspaceId":"two"}'
run invoke list_workspaces
expect "removed workspace is gone" "$(grep -c '"id":"two"' <<<"$out")" "0"

# Bridge errors: names match exactly, arguments are typed, and neither reaches the database.
run invoke launch_workspace '{"workspaceId":7}'
expect "numeric workspaceId is an argument error" "$status:$err" \
  "1:invalid args \`workspaceId\` for command \`launch_workspace\`: expected a string, got an integer"
run invoke List_workspaces
expect "letter case differs" "$status:$err" "1:command List_workspaces not found"
run invoke "list_workspaces "
expect "trailing space" "$status:$err" "1:command list_workspaces  not found"
run invoke check_app_updates
expect "the update check of a default build reaches no one" "$status:$err" \
  "1:Cannot reach the update service. Try again later."

# A database that cannot be opened leaves every database command "not loaded".
XDG_CONFIG_HOME=/proc/quillmar-cannot-exist run invoke list_workspaces
expect "database not loaded, and why" "$status:$(sed 's/: .*//' <<<"$err" | tr '\n' '|')" \
  "1:Could not open the workspace database|Workspace database is not loaded|"
XDG_CONFIG_HOME=/proc/quillmar-cannot-exist run invoke check_app_updates
expect "a command that needs no database does not mention it" "$status:$err" \
  "1:Cannot reach the update service. Try again later."

for arguments in "" "list_workspaces {} extra"; do
  # shellcheck disable=SC2086 # the words are separate arguments
  run invoke $arguments
  expect "invoke $arguments: a usage error" "$status:$err" "64:usage: quillmar invoke COMMAND [JSON-ARGS | -]"
done

# Arguments on standard input are read up to 16 MiB: a stream that never ends, or one byte over,
# is refused at once and without an abort.
{ head -c $((16777216 - 2)) /dev/zero | tr '\0' ' '; printf '{}'; } >"$home/at-limit.json"
run invoke list_workspaces - <"$home/at-limit.json"
expect "arguments of exactly 16 MiB are read" "$status" "0"
{ printf ' '; cat "$home/at-limit.json"; } >"$home/over-limit.json"
run invoke list_workspaces - <"$home/over-limit.json"
expect "one byte more is refused" "$status:$err" \
  "1:The call is larger than 16 MiB, more than any command takes. Nothing was done."
run invoke list_workspaces - </dev/zero
expect "an endless stream is refused" "$status:$err" \
  "1:The call is larger than 16 MiB, more than any command takes. Nothing was done."
rm -f "$home/at-limit.json" "$home/over-limit.json"

# Two processes saving at once lose nothing and interleave no writes.
saver() {  # saver PREFIX COUNT
  for i in $(seq 1 "$2"); do
    "$quillmar" invoke save_workspace "{\"workspace\":$(workspace "$1-$i" ",\"writer\":\"$1\"")}" >/dev/null ||
      echo "save $1-$i failed" >>"$home/concurrent-errors"
    "$quillmar" invoke save_workspace "{\"workspace\":$(workspace shared ",\"writer\":\"$1\"")}" >/dev/null ||
      echo "save shared by $1 failed" >>"$home/concurrent-errors"
  done
}
saver p 20 & saver q 20 & wait
expect "no concurrent save failed" "$(cat "$home/concurrent-errors" 2>/dev/null)" ""
run invoke list_workspaces
for prefix in p q; do
  expect "all of $prefix's workspaces are stored" "$(grep -o "\"id\":\"$prefix-[0-9]*\"" <<<"$out" | sort -u | wc -l)" "20"
done

finish
