#!/usr/bin/env bash
# Whole-program checks of the command line (list, launch, pin, unpin, export, import, help) in a
# fresh HOME with the fixture desktop of the launch checks.
# Usage: cli_test.sh PATH-TO-QUILLMAR
set -uo pipefail

quillmar=$(realpath "$1")
source "$(dirname "$0")/checks.sh"
source "$(dirname "$0")/fixture_desktop.sh"
applications=$XDG_DATA_HOME/applications

save() {  # save ID-JSON NAME-JSON APPLICATIONS WEBSITES [FOLDERS]: ids and names come JSON-quoted
  run invoke save_workspace "{\"workspace\":{\"id\":$1,\"name\":$2,\"description\":\"\",
    \"icon\":\"code\",\"accent\":\"persimmon\",\"createdAt\":\"2026-10-01T09:00:00Z\",
    \"updatedAt\":\"2026-10-01T09:00:00Z\",\"applications\":$3,\"websites\":$4,\"folders\":${5:-[]}}}"
  expect "workspace $1 saved" "$status:$err" "0:"
}
site() { printf '[{"id":"w1","url":"%s","label":""}]' "$1"; }

# --- An empty library.
run list
expect "an empty library lists nothing" "$status:$out:$err" "0::"
run list --json
expect "an empty library as JSON" "$status:$out" "0:[]"

# --- Several workspaces, with spaces, quotes, non-ASCII text and hyphens in names and ids.
save '"w-1"' '"Writing"' '[]' "$(site https://example.org/writing)"
save '"w 2"' '"Ünïcode \"Quotes\""' '[]' "$(site https://example.org/unicode)"
save '"-dash"' '"Research"' '[]' "$(site https://example.org/research)"
save '"r2"' '"research"' '[]' "$(site https://example.org/research2)"
save '"mixed"' '"Mixed"' '[{"id":"a1","name":"No Such App","bundleId":null}]' \
  "$(site https://example.org/ok)" "[{\"id\":\"f1\",\"path\":\"$HOME/Projects\",\"securityScoped\":false}]"
save '"empty"' '"Nothing"' '[]' '[]'

run list
expect "one line per workspace in library order" "$status:$out" "0:$(printf '%s\n' \
  $'Writing\tw-1\t0 applications, 1 website, 0 folders' \
  $'Ünïcode "Quotes"\tw 2\t0 applications, 1 website, 0 folders' \
  $'Research\t-dash\t0 applications, 1 website, 0 folders' \
  $'research\tr2\t0 applications, 1 website, 0 folders' \
  $'Mixed\tmixed\t1 application, 1 website, 1 folder' \
  $'Nothing\tempty\t0 applications, 0 websites, 0 folders')"
run list --json
stored=$out
run invoke list_workspaces
expect "--json prints the stored records" "$stored" "$out"

# --- launch: which workspace, and the exit status.
launched() {  # launched QUERY...: runs `quillmar launch QUERY...`; "STATUS:URL the browser got"
  rm -f "$root"/records/*
  run launch "$@"
  local got=""
  [ "$status" -ne 1 ] && got=$(recorded browser)
  echo "$status:$got"
}
while IFS='|' read -r description query expected; do
  expect "launch by $description" "$(launched "$query")" "$expected|"
done <<'CASES'
id|w-1|0:https://example.org/writing
exact name|Writing|0:https://example.org/writing
name, ignoring case|wRITING|0:https://example.org/writing
non-ASCII name, ignoring case|ünÏcode "quotes"|0:https://example.org/unicode
id with a space|w 2|0:https://example.org/unicode
exact name over a case-free match|research|0:https://example.org/research2
CASES
expect "launch by an id with a leading hyphen after --" "$(launched -- -dash)" \
  "0:https://example.org/research|"
run launch w-1
expect "launch prints one line per resource" "$out" "Opened https://example.org/writing"

run launch RESEARCH
expect "an ambiguous name launches nothing and says which" "$status:$out:$err" \
  $'1::"RESEARCH" names several workspaces; give the id of one of them:\n  Research (-dash)\n  research (r2)'
run launch Nope
expect "an unknown name" "$status:$out:$err" '1::No workspace has the id or name "Nope".'
run launch -dash
expect "a leading hyphen without -- is an option" "$status:$err" \
  $'64:quillmar launch: unknown option "-dash".\nUsage: quillmar launch [--] NAME-OR-ID\nTry \'quillmar launch --help\'.'

rm -f "$root"/records/*
run launch mixed
expect "partial failure: status 2, a line per resource" "$status:$out" \
  "2:Could not open No Such App: Unable to find application named 'No Such App'
Opened https://example.org/ok
Opened $HOME/Projects"
expect "the resources after the failure opened" "$(recorded files)" "$HOME/Projects|"

run invoke launch_workspace '{"workspaceId":"empty"}'
refusal=$err
run launch Nothing
expect "a launch that fails as a whole: status 1 with its message" "$status:$out:$err" "1::$refusal"

# --- pin / unpin: desktop entries that the desktop accepts and GIO runs.
run pin 'w 2'
entry_file="$applications/app.quillmar.desktop.workspace_772032.desktop"
expect "pin names the entry" "$status:$out" "0:Pinned Ünïcode \"Quotes\" (w 2): $entry_file"
expect "the entry is valid" "$(desktop-file-validate "$entry_file" 2>&1; echo "status $?")" "status 0"
expect "the entry carries the name" "$(grep '^Name=' "$entry_file")" 'Name=Ünïcode "Quotes"'
rm -f "$root"/records/*
gio launch "$entry_file" >/dev/null 2>"$root/gio-stderr"
expect "gio launch runs the workspace" "$(recorded browser)" "https://example.org/unicode|"

# A hostile id and name: nothing in them may split Exec, add a key or run a shell.
evil_id='q"$(touch pwned)`touch pwned`\%u;'
save "\"q\\\"\$(touch pwned)\`touch pwned\`\\\\%u;\"" '"Deep\nExec=touch pwned\\"' '[]' \
  "$(site https://example.org/evil)"
run pin -- "$evil_id"
evil_entry=$(ls "$applications"/app.quillmar.desktop.workspace_71*.desktop)
expect "a hostile entry pins" "$status" "0"
expect "a hostile entry is valid" "$(desktop-file-validate "$evil_entry" 2>&1; echo "status $?")" "status 0"
expect "its name stays on one line" "$(grep -c '^Exec=' "$evil_entry"):$(grep '^Name=' "$evil_entry")" \
  '1:Name=Deep Exec=touch pwned\\'
rm -f "$root"/records/*
(cd "$root" && gio launch "$evil_entry" >/dev/null 2>"$root/gio-stderr")
expect "gio launch runs the hostile workspace" "$(recorded browser)" "https://example.org/evil|"
expect "nothing ran through a shell" "$(ls "$root" | grep -c pwned)" "0"

save '"w 2"' '"Renamed"' '[]' "$(site https://example.org/unicode)"
expect "a rename updates the entry" "$(grep '^Name=' "$entry_file")" "Name=Renamed"
run unpin 'w 2'
expect "unpin removes the entry" "$status:$out:$(test -e "$entry_file" && echo left)" \
  "0:Unpinned Renamed (w 2):"
run unpin 'w 2'
expect "unpin of an unpinned workspace" "$status:$out" "0:Renamed (w 2) was not pinned."
run pin w-1
run invoke remove_workspace '{"workspaceId":"w-1"}'
expect "removing a workspace removes its entry" \
  "$status:$(ls "$applications" | grep -c 'workspace-w-1')" "0:0"

# --- Outside text is shown escaped: a name cannot break a line or turn the rest of it around.
save '"rtl"' '"abc\u202Etxt.exe\tend"' '[]' '[]'
run list
expect "a name with a right-to-left override and a tab, escaped" "$(grep -c $'^abc\\\\u{202E}txt.exe\\\\tend\trtl\t' <<<"$out")" "1"
expect "a name with a line feed, escaped" "$(grep -c '^Deep\\nExec=touch pwned' <<<"$out")" "1"
run launch $'no\nsuch\xff'
expect "a query is echoed escaped" "$status:$err" '1:No workspace has the id or name "no\nsuch\xFF".'
run invoke remove_workspace '{"workspaceId":"rtl"}'

# --- export / import.
# A link planted where an export used to write its partial file redirects nothing.
echo precious >"$root/victim"
ln -s "$root/victim" "$root/library.json.partial"
run export "$root/library.json"
expect "export to a file" "$status:$out" "0:Exported 6 workspaces to $root/library.json"
expect "a planted link is left alone" "$(cat "$root/victim"):$(stat -c %a "$root/library.json")" "precious:600"
expect "nothing else is left beside the export" "$(ls -A "$root" | grep -c 'library.json')" "2"
run export
expect "export to standard output writes the same document" "$out" "$(cat "$root/library.json")"
# An existing file keeps its mode, and a linked one is written where the link points.
cp "$root/library.json" "$root/shared.json" && chmod 644 "$root/shared.json"
ln -s shared.json "$root/linked.json"
run export "$root/linked.json"
expect "export through a link keeps the link and the file's mode" \
  "$status:$(stat -c %F:%a "$root/linked.json" "$root/shared.json" | tr '\n' ' ')" \
  "0:symbolic link:777 regular file:644 "
mkfifo "$root/pipe"
run export "$root/pipe"
expect "export refuses a target that is not a regular file, and leaves it" \
  "$status:$err:$(stat -c %F "$root/pipe")" "1:Could not write $root/pipe: it is not a regular file.:fifo"
run list
first_library=$out

export HOME=$root/home2 XDG_CONFIG_HOME=$root/config2 XDG_DATA_HOME=$root/data2
run import "$root/library.json"
expect "import into a fresh HOME" "$status:$out" "0:Imported Renamed (w 2)
Imported Research (-dash)
Imported research (r2)
Imported Mixed (mixed)
Imported Nothing (empty)
Imported Deep\\nExec=touch pwned\\ ($evil_id)"
run list
expect "the same library" "$out" "$first_library"
run invoke list_workspaces
expect "the folder was re-resolved with a bookmark" \
  "$(jq -c '.[] | select(.id == "mixed") | .folders[0] | [.path, (.bookmark | type)]' <<<"$out")" \
  "[\"$root/home/Projects\",\"string\"]"
imported=$out

run import "$root/library.json"
expect "a second import skips every workspace" "$status:$(grep -c '^Skipped .*: the library has a workspace with this id$' <<<"$out")" "0:6"

jq '.workspaces[0].name = "Replaced Name" | .workspaces[1].icon = "no-such-icon"' \
  "$root/library.json" >"$root/changed.json"
run import --replace "$root/changed.json"
expect "--replace replaces, a workspace that fails its checks is reported" "$status:$(head -2 <<<"$out")" \
  "2:Replaced Replaced Name (w 2)
Could not import Research (-dash): Invalid workspace icon or accent"
run list
expect "the replaced workspace keeps its place" "$(head -1 <<<"$out")" \
  $'Replaced Name\tw 2\t0 applications, 1 website, 0 folders'
run invoke list_workspaces
before=$out

head -c 200 "$root/library.json" >"$root/truncated.json"
jq '.version = 2' "$root/library.json" >"$root/version2.json"
jq '.workspaces += [{"id":"w 2"}]' "$root/library.json" >"$root/repeated.json"
while IFS='|' read -r description file message; do
  run import --replace "$root/$file"
  expect "$description: refused" "$status:$out:${err%%:*}" "1::$message"
done <<CASES
a truncated document|truncated.json|The document is not valid JSON
another version|version2.json|The library export has version 2; this Quillmar reads version 1. Nothing was imported.
a repeated id|repeated.json|The library export is damaged
a missing file|missing.json|Could not read $root/missing.json
CASES
run invoke list_workspaces
expect "a refused document writes nothing" "$out" "$before"

# Only a regular file is read as a document: a folder and a device are refused at once.
run import /etc
expect "a folder is named as one" "$status:$err" "1:Could not read /etc: it is a folder."
run import /dev/zero
expect "a device is not read" "$status:$err" "1:Could not read /dev/zero: it is not a regular file."

# --- Rows whose stored data cannot be read: list fails, export names them and rescues the others.
/usr/bin/python3 - "$XDG_CONFIG_HOME/app.quillmar.desktop/quillmar.db" <<'PY'
import sqlite3, sys
db = sqlite3.connect(sys.argv[1])
db.execute("PRAGMA ignore_check_constraints = ON")
db.execute("UPDATE workspaces SET payload = '{cut short' WHERE id IN ('r2', 'mixed')")
db.commit()
PY
run list
expect "list fails on a damaged row" "$status:$err" "1:Saved workspace data is invalid"
run export "$root/rescued.json"
expect "export names the damaged rows and writes nothing" \
  "$status:$err:$(test -e "$root/rescued.json" && echo written)" \
  "1:The stored data of 2 workspaces cannot be read: \"r2\", \"mixed\". Nothing was exported; 'quillmar export --skip-damaged' exports the others.:"
run export --skip-damaged "$root/rescued.json"
expect "--skip-damaged exports the others and names the rest" "$status:$out:$err" \
  "2:Exported 4 workspaces to $root/rescued.json:Skipped 2 workspaces whose stored data cannot be read: \"r2\", \"mixed\"."
expect "the rescued export holds the others" "$(jq -r '[.workspaces[].id] | join(",")' "$root/rescued.json")" \
  "w 2,-dash,empty,$evil_id"
for id in r2 mixed; do run invoke remove_workspace "{\"workspaceId\":\"$id\"}"; done
run list
expect "without the damaged rows the library lists again" "$status:$(wc -l <<<"$out")" "0:4"

# --- help, version and usage.
run --version
expect "--version" "$status:$(grep -cE '^quillmar [0-9]+\.[0-9]+\.[0-9]+$' <<<"$out")" "0:1"
run --help
expect "--help lists the commands" "$status:$(grep -c '^  \(list\|launch\|pin\|unpin\|export\|import\) ' <<<"$out")" "0:6"
run import --help
expect "a command's help" "$status:$(head -1 <<<"$out")" "0:Usage: quillmar import [--replace] FILE"
run help launch
expect "help COMMAND" "$status:$(head -1 <<<"$out")" "0:Usage: quillmar launch [--] NAME-OR-ID"
run list extra
expect "an extra operand" "$status:$(head -1 <<<"$err")" '64:quillmar list: unexpected operand "extra".'

# --- bash completion: subcommands and names, never expanding what a name holds.
completion=$(cd "$(dirname "$0")/../../src/cli" && pwd)/quillmar.bash-completion
complete_words() {  # complete_words WORD...: the completions of the last word
  bash -c 'source "$1"; shift; COMP_WORDS=("$@"); COMP_CWORD=$(($# - 1))
    _quillmar "$0"; printf "%s\n" "${COMPREPLY[@]}"' "$quillmar" "$completion" quillmar "$@"
}
expect "completes subcommands" "$(complete_words un)" "unpin"
expect "completes names, quoted for the shell" "$(cd "$root" && complete_words launch Re)" \
  "$(printf '%s\n' 'Replaced\ Name' 'Research')"
expect "a hostile name is quoted, not run" "$(cd "$root" && complete_words pin De; ls "$root" | grep -c pwned)" \
  "$(printf '%q' 'Deep\nExec=touch pwned\')
0"

finish
