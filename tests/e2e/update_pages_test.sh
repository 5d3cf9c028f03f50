#!/usr/bin/env bash
# Whole-program checks of the update commands through `quillmar invoke`, as a default build has
# them: the maker's pages go to the user's web browser (a fixture desktop entry that records what
# it was given) through the real quillmar-open, and the check never reaches anyone.
# Usage: update_pages_test.sh PATH-TO-QUILLMAR
set -uo pipefail

quillmar=$1
source "$(dirname "$0")/checks.sh"
root=$scratch
fixture_desktop

cat >"$root/browser" <<SCRIPT
#!/bin/sh
printf '%s\n' "\$@" >>"$root/records/browser.partial" && mv "$root/records/browser.partial" "$root/records/browser"
SCRIPT
chmod +x "$root/browser"
printf '[Desktop Entry]\nType=Application\nName=Fixture Browser\nExec=%s %%U\n' "$root/browser" \
  >"$XDG_DATA_HOME/applications/fixture-browser.desktop"
printf '[Default Applications]\nx-scheme-handler/https=fixture-browser.desktop\n' \
  >"$XDG_CONFIG_HOME/mimeapps.list"

opened() {  # the address the fixture browser was started with, waiting for it to start
  for _ in $(seq 1 50); do
    [ -f "$root/records/browser" ] && break
    sleep 0.1
  done
  [ -f "$root/records/browser" ] && tr '\n' '|' <"$root/records/browser"
  rm -f "$root/records/browser"
}

run invoke open_update_page '{"page":"download"}'
expect "download opens" "$status:$out:$err" "0:null:"
expect "the download page went to the browser" "$(opened)" "https://quillmar.invalid/download|"

run invoke open_update_page '{"page":"notes"}'
expect "notes opens" "$status:$out:$err" "0:null:"
expect "the changelog went to the browser" "$(opened)" "https://quillmar.invalid/changelog|"

run invoke open_update_page '{"page":"Download"}'
expect "a page name is exact" "$status:$err" "1:Invalid update page"

rm "$XDG_CONFIG_HOME/mimeapps.list" "$XDG_DATA_HOME/applications/fixture-browser.desktop"
run invoke open_update_page '{"page":"notes"}'
expect "without a web browser the page cannot open" "$status:$err" "1:Cannot open the update page"

run invoke check_app_updates
expect "a default build reaches no update service" "$status:$err" \
  "1:Cannot reach the update service. Try again later."

finish
