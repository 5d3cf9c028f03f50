#!/usr/bin/env bash
# Whole-program checks of the launch options with the real quillmar-open in a fixture desktop:
# folders and websites opened with a chosen application, applications started with arguments,
# the choices the backend lists, and what the save and the launch refuse.
# Usage: launch_options_test.sh PATH-TO-QUILLMAR
set -uo pipefail

quillmar=$1
source "$(dirname "$0")/checks.sh"
source "$(dirname "$0")/fixture_desktop.sh"
open=$(cd "$(dirname "$quillmar")" && pwd)/quillmar-open
apps=$XDG_DATA_HOME/applications

desktop_entry() {  # desktop_entry FILE-ID NAME EXEC [MORE-LINES]
  printf '[Desktop Entry]\nType=Application\nName=%s\nExec=%s\n%s' "$2" "$3" "${4:-}" >"$apps/$1.desktop"
}
desktop_entry org.example.Code "Fixture Code" "$root/record code %F" $'MimeType=text/plain;inode/directory;\n'
desktop_entry org.example.Second "Second Browser" "$root/record second %U" \
  $'MimeType=x-scheme-handler/http;x-scheme-handler/https;\n'
desktop_entry org.example.Args "Fixture Args" "$root/record args --fixed %U"
desktop_entry org.example.Plain "Fixture Plain" "$root/record plain -x"
# A terminal whose Exec takes no files: it is started in the folder, which it records.
printf '#!/bin/sh\nexec "%s/record" terminal "cwd=$(pwd)" "$@"\n' "$root" >"$root/terminal"
chmod +x "$root/terminal"
desktop_entry org.example.Term "Fixture Terminal" "$root/terminal" $'Categories=System;TerminalEmulator;\n'
# A launcher from elsewhere, neither in an application folder nor executable.
mkdir -p "$root/Downloads"
printf '[Desktop Entry]\nType=Application\nName=Evil\nExec=%s/record evil %%F\nMimeType=inode/directory;\n' \
  "$root" >"$root/Downloads/evil.desktop"

open_with() {  # open_with NAME FILE-PATH: an openWith member
  printf '{"name":"%s","path":"%s","bundleId":null}' "$1" "$2"
}
save() {  # save ID APPLICATIONS WEBSITES FOLDERS
  run invoke save_workspace "{\"workspace\":{\"id\":\"$1\",\"name\":\"$1\",\"description\":\"\",
    \"icon\":\"code\",\"accent\":\"persimmon\",\"createdAt\":\"2026-10-01T09:00:00Z\",
    \"updatedAt\":\"2026-10-01T09:00:00Z\",\"applications\":$2,\"websites\":$3,\"folders\":$4}}"
}

# --- The choices: folder openers (directory handlers and terminals) and browsers, by name.
run invoke list_open_with_applications '{"kind":"folder"}'
expect "folders: the directory handler and the terminal, sorted by name" "$status:$out" \
  "0:[{\"name\":\"Fixture Code\",\"path\":\"$apps/org.example.Code.desktop\",\"bundleId\":\"org.example.Code\",\"terminal\":false},{\"name\":\"Fixture Terminal\",\"path\":\"$apps/org.example.Term.desktop\",\"bundleId\":\"org.example.Term\",\"terminal\":true}]"
run invoke list_open_with_applications '{"kind":"website"}'
expect "websites: the https handler" "$status:$out" \
  "0:[{\"name\":\"Second Browser\",\"path\":\"$apps/org.example.Second.desktop\",\"bundleId\":\"org.example.Second\",\"terminal\":false}]"
run invoke list_open_with_applications '{"kind":"file"}'
expect "another kind is refused" "$status:$err" '1:The kind must be "folder" or "website"'

# --- One workspace with every option.
code=$(open_with "Fixture Code" "$apps/org.example.Code.desktop")
term=$(open_with "Fixture Terminal" "$apps/org.example.Term.desktop")
second=$(open_with "Second Browser" "$apps/org.example.Second.desktop")
gone=$(open_with "Gone Editor" "$apps/org.example.Gone.desktop")
evil=$(open_with "Evil" "$root/Downloads/evil.desktop")
# Typed arguments with spaces, quotes, %, $(…), ; and leading hyphens, as JSON strings.
typed='["-n","a b","say \"hi\"","it'"'"'s","100%","%U","$(touch '$root'/pwned)","; touch '$root'/pwned2","--"]'
save options \
  "[{\"id\":\"a1\",\"name\":\"Fixture Args\",\"bundleId\":null,\"path\":\"$apps/org.example.Args.desktop\",\"arguments\":$typed},
    {\"id\":\"a2\",\"name\":\"Fixture Plain\",\"bundleId\":\"org.example.Plain\",\"arguments\":[\"--flag\",\"two words\"]}]" \
  "[{\"id\":\"w1\",\"url\":\"https://a.example/\",\"label\":\"\",\"openWith\":$second},
    {\"id\":\"w2\",\"url\":\"https://b.example/\",\"label\":\"\",\"openWith\":null},
    {\"id\":\"w3\",\"url\":\"https://c.example/?q=1\",\"label\":\"\",\"openWith\":$second}]" \
  "[{\"id\":\"f1\",\"path\":\"$HOME/Projects\",\"securityScoped\":false,\"openWith\":$code},
    {\"id\":\"f2\",\"path\":\"$HOME/Projects\",\"securityScoped\":false,\"openWith\":$term},
    {\"id\":\"f3\",\"path\":\"$HOME/Projects\",\"securityScoped\":false,\"openWith\":$gone},
    {\"id\":\"f4\",\"path\":\"$HOME/Projects\",\"securityScoped\":false,\"openWith\":$evil}]"
expect "the workspace with launch options is saved" "$status:$err" "0:"
run invoke list_workspaces
expect "the options are stored as they were sent" \
  "$(jq -cS '.[0] | [.applications[0].arguments, .websites[0].openWith, .folders[1].openWith]' <<<"$out")" \
  "$(jq -cS . <<<"[$typed,$second,$term]")"

run invoke launch_workspace '{"workspaceId":"options"}'
no_longer="Gone Editor is no longer installed. Choose another application in Open With."
untrusted="Not started: the launcher $root/Downloads/evil.desktop is outside the application folders"
expect "every entry but the uninstalled and the untrusted choice opens" \
  "$status:$(jq -c '[.[] | .error // "ok" | .[0:20]]' <<<"$out")" \
  "0:[\"ok\",\"ok\",\"ok\",\"ok\",\"ok\",\"ok\",\"ok\",\"${no_longer:0:20}\",\"${untrusted:0:20}\"]"
expect "the uninstalled choice fails with its name" "$(jq -r '.[7].error' <<<"$out")" "$no_longer"
expect "the untrusted choice fails with the launcher rule" "$(jq -r '.[8].error[0:'${#untrusted}']' <<<"$out")" \
  "$untrusted"
expect "arguments replace %U exactly as typed" "$(recorded args)" \
  "--fixed|-n|a b|say \"hi\"|it's|100%|%U|\$(touch $root/pwned)|; touch $root/pwned2|--|"
expect "arguments without a field code are appended" "$(recorded plain)" "-x|--flag|two words|"
expect "nothing went through a shell" "$(ls "$root" | grep -c pwned)" "0"
expect "both websites with the second browser went in one call" "$(recorded second)" \
  "https://a.example/|https://c.example/?q=1|"
expect "the website without a choice went to the default browser" "$(recorded browser)" \
  "https://b.example/|"
expect "the folder went to the editor" "$(recorded code)" "$HOME/Projects|"
expect "the terminal started in the folder" "$(recorded terminal)" "cwd=$HOME/Projects|"
expect "the untrusted choice did not run" "$(test -e "$root/records/evil" && echo ran)" ""

# --- quillmar launch does the same from the command line.
rm -f "$root"/records/*
run launch options
expect "quillmar launch reports the failed choice and exits 2" "$status:$(grep -c 'Gone Editor' <<<"$out$err")" "2:1"
expect "quillmar launch passes the arguments" "$(recorded plain)" "-x|--flag|two words|"

# --- The save refuses what the launch could not use, naming the entry.
save bad-type "[{\"id\":\"a1\",\"name\":\"A\",\"bundleId\":null,\"arguments\":\"-x\"}]" "[]" "[]"
expect "arguments that are not a list" "$status:$err" "1:Invalid workspace resources"
many=$(jq -c -n '[range(65) | "a"]')
save bad-count "[{\"id\":\"a1\",\"name\":\"Fixture Args\",\"bundleId\":null,\"arguments\":$many}]" "[]" "[]"
expect "too many arguments" "$status:$err" "1:Use at most 64 arguments for Fixture Args"
save bad-open-with "[]" "[{\"id\":\"w1\",\"url\":\"https://a.example/\",\"label\":\"\",\"openWith\":{\"name\":\"X\",\"path\":\"x.desktop\",\"bundleId\":null}}]" "[]"
expect "an Open With that is not an application path" "$status:$err" \
  "1:Invalid Open With application for https://a.example/"

# --- Export carries the members unchanged.
run export
expect "export keeps the launch options" \
  "$(jq -cS '.workspaces[0] | [.applications[0].arguments, .folders[0].openWith]' <<<"$out" 2>/dev/null)" \
  "$(jq -cS . <<<"[$typed,$code]")"

# --- quillmar-open by itself: targets never become options, arguments never become targets.
rm -f "$root"/records/*
touch "$root/-n"
(cd "$root" && "$open" -a "$apps/org.example.Code.desktop" -n https://x.example/)
expect "a target with a leading hyphen is a path" "$?:$(recorded code)" "0:$root/-n|https://x.example/|"
rm -f "$root"/records/*  # the editor above records as the same name, and is started detached
"$open" "$apps/org.example.Code.desktop" --args -a "$root/Downloads/evil.desktop"
expect "arguments after --args are the program's" "$?:$(recorded code)" "0:-a|$root/Downloads/evil.desktop|"
"$open" -a "$root/Downloads/evil.desktop" --args x 2>"$scratch/open-err"
expect "quillmar-open refuses an untrusted application path itself" \
  "$?:$(cut -c1-25 "$scratch/open-err"):$(test -e "$root/records/evil" && echo ran)" "1:Not started: the launcher:"
"$open" "$apps/org.example.Code.desktop" --args 2>"$scratch/open-err"
expect "--args without arguments is refused" "$?:$(cut -c1-20 "$scratch/open-err")" "1:Usage: quillmar-open"

finish
