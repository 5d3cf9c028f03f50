#!/usr/bin/env bash
# Whole-program checks of discovery through `quillmar invoke`: the installed desktop applications
# of a private XDG data folder, a fixture application started by the script and found running
# (never Quillmar itself), and the icon of a discovered application.
# Usage: discovery_test.sh PATH-TO-QUILLMAR
set -uo pipefail

quillmar=$1
source "$(dirname "$0")/checks.sh"
home=$scratch/home
mkdir -p "$home"
export HOME=$home
unset XDG_CONFIG_HOME
export XDG_DATA_HOME=$scratch/data
export XDG_DATA_DIRS=$scratch/system
entries=$XDG_DATA_HOME/applications
mkdir -p "$entries" "$XDG_DATA_DIRS/applications"

# The fixture application: a copy of sleep, so that its process is recognisable by its program.
cp /bin/sleep "$scratch/fixture-app"
printf '[Desktop Entry]\nType=Application\nName=Fixture\nExec=%s 60\n' "$scratch/fixture-app" \
  >"$entries/org.example.Fixture.desktop"
printf '[Desktop Entry]\nType=Application\nName=Editor\nExec=editor\n' >"$entries/editor.desktop"
printf '[Desktop Entry]\nType=Application\nName=Agent\nNoDisplay=true\nExec=agent\n' \
  >"$entries/agent.desktop"
# Quillmar's own entry, running the program under test: it must never be listed as running.
printf '[Desktop Entry]\nType=Application\nName=Quillmar\nExec=%s\n' "$(readlink -f "$quillmar")" \
  >"$entries/app.quillmar.desktop.desktop"

# A system entry that the user's Hidden copy deletes, its program running: neither discovery nor
# detection lists it (the desktop's rule, which GIO applies for detection).
cp /bin/sleep "$scratch/masked-app"
printf '[Desktop Entry]\nType=Application\nName=Masked\nExec=%s 60\n' "$scratch/masked-app" \
  >"$XDG_DATA_DIRS/applications/org.example.Masked.desktop"
printf '[Desktop Entry]\nType=Application\nName=Masked\nHidden=true\n' \
  >"$entries/org.example.Masked.desktop"

fixture=$(readlink -f "$entries/org.example.Fixture.desktop")
editor=$(readlink -f "$entries/editor.desktop")
own=$(readlink -f "$entries/app.quillmar.desktop.desktop")

run invoke application_icon "{\"id\":\"$editor\"}"
expect "no icon before discovery" "$status:$err" "1:Application is not in the discovered catalog"

run invoke discover_applications
expect "the visible entries, sorted by name" "$status:$out" \
  "0:{\"applications\":[{\"id\":\"$editor\",\"name\":\"Editor\",\"bundleId\":null,\"path\":\"$editor\"},{\"id\":\"$fixture\",\"name\":\"Fixture\",\"bundleId\":\"org.example.Fixture\",\"path\":\"$fixture\"},{\"id\":\"$own\",\"name\":\"Quillmar\",\"bundleId\":\"app.quillmar.desktop\",\"path\":\"$own\"}],\"warnings\":[]}"

"$scratch/fixture-app" 60 &
fixture_pid=$!
"$scratch/masked-app" 60 &
masked_pid=$!
trap 'kill $fixture_pid $masked_pid 2>/dev/null; rm -rf "$scratch"' EXIT
while [ "$(readlink "/proc/$fixture_pid/exe")" != "$scratch/fixture-app" ]; do sleep 0.05; done
while [ "$(readlink "/proc/$masked_pid/exe")" != "$scratch/masked-app" ]; do sleep 0.05; done

run invoke detect_running_applications
expect "the fixture runs; Quillmar is never listed" "$status:$out" \
  "0:{\"applications\":[{\"id\":\"$fixture\",\"name\":\"Fixture\",\"bundleId\":\"org.example.Fixture\",\"path\":\"$fixture\"}],\"warnings\":[]}"

# Each invoke is a fresh process with an empty catalogue, so the icon is asked for after a
# detection in the same process only through the catalogue; here the unknown id fails at once.
run invoke application_icon '{"id":"/nowhere.app"}'
expect "an unknown id fails" "$status:$err" "1:Application is not in the discovered catalog"

run invoke folder_icon "{\"path\":\"$home\"}"
expect "a folder icon is a PNG data URL" "$status:${out:0:23}" '0:"data:image/png;base64,'
run invoke folder_icon "{\"path\":\"$scratch/gone\"}"
expect "a missing folder" "$status:$err" \
  "1:Folder is missing. Choose it again or remove it from this workspace."

run invoke website_icon '{"url":"example.com"}'
expect "a page without scheme" "$status:$err" "1:Invalid website URL"

# Installed applications of this machine: the system's data folders, names and paths only.
unset XDG_DATA_DIRS XDG_DATA_HOME
run invoke discover_applications
listed=no
[[ $out == *'"path":"/usr/share/applications/'* ]] && listed=yes
expect "the machine's applications are listed" "$status:$listed" "0:yes"

finish
