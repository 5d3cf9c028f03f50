#!/usr/bin/env bash
# Whole-program checks that a workspace starts only launchers the desktop would start: installed in
# an application folder, or the user's own executable entry. Each launcher records that it ran, so
# the checks see which Exec line ran, through `quillmar launch`, `quillmar invoke launch_workspace`
# and quillmar-open on its own.
# Usage: launch_trust_test.sh PATH-TO-QUILLMAR
set -uo pipefail

quillmar=$1
source "$(dirname "$0")/checks.sh"
source "$(dirname "$0")/fixture_desktop.sh"
opener=$(cd "$(dirname "$quillmar")" && pwd)/quillmar-open
applications=$XDG_DATA_HOME/applications
downloads=$HOME/Downloads
mkdir -p "$downloads"

launcher() {  # launcher PATH RECORD-AS MODE
  printf '[Desktop Entry]\nType=Application\nName=%s\nExec=%s %s\n' "$2" "$root/record" "$2" >"$1"
  chmod "$3" "$1"
}
launcher "$downloads/evil.desktop" evil 0644           # a download: never trusted
launcher "$applications/installed.desktop" installed 0644
launcher "$downloads/mine.desktop" mine 0755           # the user's own, made executable
ln -s "$downloads/evil.desktop" "$applications/link.desktop"
bundle() {  # bundle PATH RECORD-AS
  mkdir -p "$1/Contents/MacOS"
  printf '<plist version="1.0"><dict><key>CFBundleExecutable</key><string>run</string></dict></plist>' \
    >"$1/Contents/Info.plist"
  printf '#!/bin/sh\nexec "%s" %s\n' "$root/record" "$2" >"$1/Contents/MacOS/run"
  chmod +x "$1/Contents/MacOS/run"
}
bundle "$downloads/Evil.app" evil-bundle
bundle "$HOME/Applications/Pad.app" pad

outside() {  # the entry error of an untrusted launcher at $1 (with " (a link to $2)" when given)
  local shown=$1
  [ $# -gt 1 ] && shown="$1 (a link to $2)"
  echo "Not started: the launcher $shown is outside the application folders and not marked as trusted. If you trust it, move it into $applications, or make it executable."
}
evil_message=$(outside "$downloads/evil.desktop")
link_message=$(outside "$applications/link.desktop" "$downloads/evil.desktop")
bundle_message="Not started: the application $downloads/Evil.app is outside the application folders. If you trust it, move it into $HOME/Applications."

application() {  # application NAME PATH: one application entry of a workspace
  printf '{"id":"%s","name":"%s","bundleId":null,"path":"%s"}' "$1" "$1" "$2"
}
run invoke save_workspace "{\"workspace\":{\"id\":\"shared\",\"name\":\"Notes\",\"description\":\"\",
  \"icon\":\"code\",\"accent\":\"persimmon\",\"createdAt\":\"2026-10-01T09:00:00Z\",
  \"updatedAt\":\"2026-10-01T09:00:00Z\",\"applications\":[
    $(application Evil "$downloads/evil.desktop"), $(application Installed "$applications/installed.desktop"),
    $(application Mine "$downloads/mine.desktop"), $(application Link "$applications/link.desktop"),
    $(application EvilBundle "$downloads/Evil.app"), $(application Pad "$HOME/Applications/Pad.app")],
  \"websites\":[],\"folders\":[]}}"
expect "a workspace naming untrusted launchers can be saved" "$status:$err" "0:"

ran() {  # which recorders ran, sorted, once each has had the time to start
  sleep 0.5
  ls "$root/records" | sort | tr '\n' ' '
}

rm -f "$root"/records/*
run invoke launch_workspace '{"workspaceId":"shared"}'
expect "invoke: the untrusted entries report why, the trusted ones open" "$status:$out" \
  "0:$(jq -cn --arg evil "$evil_message" --arg link "$link_message" --arg bundle "$bundle_message" \
    '[{resource:"Evil",error:$evil},{resource:"Installed",error:null},{resource:"Mine",error:null},
      {resource:"Link",error:$link},{resource:"EvilBundle",error:$bundle},{resource:"Pad",error:null}]')"
expect "invoke: only the installed and the user's executable launchers ran" "$(ran)" "installed mine pad "

rm -f "$root"/records/*
run launch Notes
expect "quillmar launch: some failed, one line each" "$status:$out" "2:Could not open Evil: $evil_message
Opened Installed
Opened Mine
Could not open Link: $link_message
Could not open EvilBundle: $bundle_message
Opened Pad"
expect "quillmar launch: only the trusted launchers ran" "$(ran)" "installed mine pad "

# quillmar-open on its own applies the same rule, to every spelling of the same file.
rm -f "$root"/records/*
for target in "$downloads/evil.desktop" "$applications/link.desktop" \
  "$applications/../../home/Downloads/evil.desktop" "file://$downloads/evil.desktop" \
  "$downloads/Evil.app" "$downloads/Evil.app/"; do
  "$opener" "$target" 2>"$root/stderr"
  expect "quillmar-open refuses $target" "$?:$(cut -c1-13 "$root/stderr")" "1:Not started: "
done
"$opener" "$applications/installed.desktop" && "$opener" "$downloads/mine.desktop" &&
  "$opener" "$HOME/Applications/Pad.app"
expect "quillmar-open starts the trusted ones" "$?:$(ran)" "0:installed mine pad "

# Made executable by its owner, the download is trusted as the desktop would trust it.
chmod 0755 "$downloads/evil.desktop"
rm -f "$root"/records/*
"$opener" "$applications/link.desktop"
expect "an entry its owner made executable starts" "$?:$(ran)" "0:evil "

# The file manager is only ever handed a folder.
"$opener" -a Finder "$downloads/mine.desktop" 2>"$root/stderr"
expect "quillmar-open shows only folders in the file manager" "$?:$(cat "$root/stderr")" \
  "1:The path $downloads/mine.desktop is not a folder."

finish
