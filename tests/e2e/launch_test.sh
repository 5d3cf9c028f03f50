#!/usr/bin/env bash
# Whole-program checks of `quillmar invoke launch_workspace` with the real quillmar-open (found
# beside quillmar) in a fixture desktop: XDG folders and MIME defaults that point at fixture
# desktop entries, and a .app bundle, all of which record what they were started with.
# Usage: launch_test.sh PATH-TO-QUILLMAR
set -uo pipefail

quillmar=$1
source "$(dirname "$0")/checks.sh"
source "$(dirname "$0")/fixture_desktop.sh"

bundle="$HOME/Applications/Sketch Pad.app"  # an application folder, so -b finds it too
mkdir -p "$bundle/Contents/MacOS"
cat >"$bundle/Contents/Info.plist" <<'PLIST'
<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><dict>
<key>CFBundleIdentifier</key><string>com.example.SketchPad</string>
<key>CFBundleExecutable</key><string>sketch</string>
</dict></plist>
PLIST
# It also notes whether it runs in a session of its own (detached from whoever started it).
cat >"$bundle/Contents/MacOS/sketch" <<SCRIPT
#!/bin/sh
session=\$(cut -d' ' -f6 /proc/\$\$/stat)
[ "\$session" = "\$\$" ] && detached=detached || detached=attached
exec "$root/record" bundle started "\$detached" "\$@"
SCRIPT
chmod +x "$bundle/Contents/MacOS/sketch"


save() {  # save ID APPLICATIONS WEBSITES FOLDERS
  run invoke save_workspace "{\"workspace\":{\"id\":\"$1\",\"name\":\"Launch\",\"description\":\"\",
    \"icon\":\"code\",\"accent\":\"persimmon\",\"createdAt\":\"2026-10-01T09:00:00Z\",
    \"updatedAt\":\"2026-10-01T09:00:00Z\",\"applications\":$2,\"websites\":$3,\"folders\":$4}}"
  expect "workspace $1 saved" "$status:$err" "0:"
}

# One of each kind: a desktop entry and a bundle by path, a website and a folder.
url='https://example.com/search?q=a%20b&x=$(touch%20'$root'/pwned);y'
save all \
  "[{\"id\":\"a1\",\"name\":\"Fixture Editor\",\"bundleId\":null,\"path\":\"$XDG_DATA_HOME/applications/org.example.Editor.desktop\"},
    {\"id\":\"a2\",\"name\":\"Sketch Pad\",\"bundleId\":\"com.example.SketchPad\",\"path\":\"$bundle\"}]" \
  "[{\"id\":\"w1\",\"url\":\"$url\",\"label\":\"\"}]" \
  "[{\"id\":\"f1\",\"path\":\"$HOME/Projects\",\"securityScoped\":false}]"
run invoke launch_workspace '{"workspaceId":"all"}'
expect "launch of four resources succeeds with every error null" "$status:$out" \
  "0:[{\"resource\":\"Fixture Editor\",\"error\":null},{\"resource\":\"Sketch Pad\",\"error\":null},{\"resource\":\"$url\",\"error\":null},{\"resource\":\"$HOME/Projects\",\"error\":null}]"
expect "the desktop entry was launched" "$(recorded editor)" "|"
expect "the bundle's executable was started, detached" "$(recorded bundle)" "started|detached|"
expect "the website went to the https handler unchanged" "$(recorded browser)" "$url|"
expect "the folder went to the file manager" "$(recorded files)" "$HOME/Projects|"
expect "no argument went through a shell" "$(test -e "$root/pwned" && echo pwned)" ""

# By bundle ID and by name, without a path.
rm -f "$root"/records/*
save ids "[{\"id\":\"a1\",\"name\":\"Whatever\",\"bundleId\":\"org.example.Editor\"},
           {\"id\":\"a2\",\"name\":\"Other\",\"bundleId\":\"com.example.SketchPad\"},
           {\"id\":\"a3\",\"name\":\"Fixture Browser\",\"bundleId\":null}]" "[]" "[]"
run invoke launch_workspace '{"workspaceId":"ids"}'
expect "bundle IDs and a name are found" "$status:$out" \
  '0:[{"resource":"Whatever","error":null},{"resource":"Other","error":null},{"resource":"Fixture Browser","error":null}]'
expect "-b found the desktop entry" "$(recorded editor)" "|"
expect "-b found the bundle" "$(recorded bundle)" "started|detached|"
expect "-a found the entry by its Name" "$(recorded browser)" "|"

# Failures stay inside their entries.
save missing "[{\"id\":\"a1\",\"name\":\"No Such App\",\"bundleId\":null},
               {\"id\":\"a2\",\"name\":\"Gone\",\"bundleId\":\"com.example.Gone\"}]" \
  "[{\"id\":\"w1\",\"url\":\"https://example.org/\",\"label\":\"\"}]" "[]"
rm -f "$root"/records/*
run invoke launch_workspace '{"workspaceId":"missing"}'
expect "unknown name and bundle ID are entry errors naming them" "$status:$out" \
  "0:[{\"resource\":\"No Such App\",\"error\":\"Unable to find application named 'No Such App'\"},{\"resource\":\"Gone\",\"error\":\"Unable to find application with bundle identifier 'com.example.Gone'\"},{\"resource\":\"https://example.org/\",\"error\":null}]"
expect "the website after them still opened" "$(recorded browser)" "https://example.org/|"

rm -rf "$bundle"
run invoke launch_workspace '{"workspaceId":"all"}'
expect "a deleted bundle is no longer installed" "$(grep -o '{"resource":"Sketch Pad"[^}]*}' <<<"$out")" \
  '{"resource":"Sketch Pad","error":"This application is no longer installed. Choose it again from Add Applications."}'

run invoke launch_workspace '{"workspaceId":"never-saved"}'
expect "unknown id" "$status:$err" "1:no rows returned by a query that expected to return at least one row"

# Without its opener beside it (only its command-line module), every entry says why it could not
# start.
cp "$quillmar" "$root/lonely-quillmar"
cp "$(dirname "$quillmar")/quillmar-command-line.so" "$root/"
out=$("$root/lonely-quillmar" invoke launch_workspace '{"workspaceId":"missing"}' 2>/dev/null)
expect "opener missing" "$out" \
  '[{"resource":"No Such App","error":"No such file or directory"},{"resource":"Gone","error":"No such file or directory"},{"resource":"https://example.org/","error":"No such file or directory"}]'

# quillmar-open on its own: one line on standard error and status 1 for what it cannot do.
opener=$(cd "$(dirname "$quillmar")" && pwd)/quillmar-open
opener_run() {
  out=$(cd "$XDG_DATA_HOME" && "$opener" "$@" 2>"$root/stderr")
  status=$?
  err=$(cat "$root/stderr")
}
opener_run
expect "no arguments" "$status:$err" \
  "1:Usage: quillmar-open URL | PATH | -a APPLICATION [PATH] | -b BUNDLE_ID [PATH]"
opener_run -a Finder "$root/nowhere"
expect "missing folder for Finder" "$status:$err" "1:The file $root/nowhere does not exist."
opener_run "ftp://example.com/"
expect "a scheme without a handler" "$status:$err" "1:No application knows how to open URL ftp://example.com/"
opener_run -a "Fixture Editor" "$root/nowhere"
expect "missing document for an application" "$status:$err" "1:The file $root/nowhere does not exist."
printf '[Desktop Entry]\nType=Application\nName=Broken\nExec=%s/not-installed %%U\n' "$root" >"$XDG_DATA_HOME/applications/broken.desktop"
opener_run "$XDG_DATA_HOME/applications/broken.desktop"
expect "a desktop entry whose program is missing" "$status:$err" \
  "1:The desktop entry $XDG_DATA_HOME/applications/broken.desktop cannot be started: it is not a valid application entry or its program is missing."
rm -f "$root"/records/*
opener_run applications/org.example.Editor.desktop
expect "a relative desktop entry path starts it, printing only the started process" \
  "$status:$(sed 's/[0-9][0-9]*$/PID/' <<<"$out"):$err" "0:started PID:"
expect "the relative entry was launched" "$(recorded editor)" "|"
opener_run -a "Fixture Editor" "$HOME/Projects"
expect "-a NAME PATH hands the path to the application" "$(sleep 0.3; recorded editor)" "$HOME/Projects|"

finish
