#!/usr/bin/env bash
# Time from `quillmar launch` to the last window arranged, for a workspace of xterms with a window
# layout (each started after the previous one's window appeared, then all arranged), against the
# time the same programs take to show their windows when the workspace has no layout (all started
# at once, each window left where it opens). Runs on an X display of its own with openbox.
# Prints the median and the range of each over RUNS launches.
# Usage: bench/window_layout_bench.sh [BUILD-FOLDER] [APPLICATIONS] [RUNS]
set -uo pipefail
build=${1:-build}
count=${2:-3}
runs=${3:-5}
quillmar=$(realpath "$build/bin/quillmar")
windows=$(realpath "$build/bin/quillmar-windows")
scratch=$(mktemp -d)
source "$(dirname "$0")/../tests/e2e/x_display.sh"

export HOME=$scratch/home XDG_CONFIG_HOME=$scratch/config XDG_DATA_HOME=$scratch/data
export XDG_DATA_DIRS=$scratch/no-system-data XDG_CONFIG_DIRS=$scratch/no-system-config
unset DBUS_SESSION_BUS_ADDRESS WAYLAND_DISPLAY
mkdir -p "$HOME" "$XDG_CONFIG_HOME" "$XDG_DATA_HOME/applications"
start_display
start openbox
wait_for 30 "$windows" snapshot || bail "openbox did not start"
wmctrl -n 2

applications=
for i in $(seq 1 "$count"); do
  printf '[Desktop Entry]\nType=Application\nName=Term %s\nExec=xterm -class QuillmarBench%s -title t%s\nStartupWMClass=QuillmarBench%s\n' \
    "$i" "$i" "$i" "$i" >"$XDG_DATA_HOME/applications/bench-$i.desktop"
  applications+="${applications:+,}{\"id\":\"a$i\",\"name\":\"Term $i\",\"bundleId\":null,\"path\":\"$XDG_DATA_HOME/applications/bench-$i.desktop\"}"
done
save() {  # save ID [MORE-MEMBERS]
  "$quillmar" invoke save_workspace "{\"workspace\":{\"id\":\"$1\",\"name\":\"$1\",\"description\":\"\",
    \"icon\":\"code\",\"accent\":\"persimmon\",\"createdAt\":\"2026-10-01T09:00:00Z\",
    \"updatedAt\":\"2026-10-01T09:00:00Z\",\"applications\":[$applications],\"websites\":[],
    \"folders\":[]${2:-}}}" >/dev/null || bail "could not save $1"
}
window_count() { "$windows" snapshot | jq '.windows | length'; }
stop_windows() {
  local pid
  for pid in $("$windows" snapshot | jq -r '.windows[].pid // empty'); do kill "$pid"; done
  wait_for 10 sh -c "[ \"\$(\"$windows\" snapshot | jq '.windows | length')\" = 0 ]"
}
now() { date +%s%N; }
milliseconds() { echo $((($2 - $1) / 1000000)); }

# The layout: every window captured where openbox put it, then every other one moved to desktop 2.
save plain
"$quillmar" launch plain >/dev/null
wait_for 30 sh -c "[ \"\$(\"$windows\" snapshot | jq '.windows | length')\" = $count ]" || bail "windows did not appear"
i=0
for id in $("$windows" snapshot | jq -r '.windows[].id'); do
  ((i++ % 2)) && wmctrl -i -r "$id" -t 1
  wmctrl -i -r "$id" -e "0,$((40 * i)),$((30 * i)),500,300"
done
save arranged
"$quillmar" layout capture arranged >/dev/null || bail "capture failed"
stop_windows

unarranged=() arranged=()
for _ in $(seq 1 "$runs"); do
  started=$(now)
  "$quillmar" launch plain >/dev/null
  until [ "$(window_count)" = "$count" ]; do sleep 0.01; done
  unarranged+=("$(milliseconds "$started" "$(now)")")
  stop_windows

  started=$(now)
  "$quillmar" launch arranged >"$scratch/out" || bail "launch failed"
  arranged+=("$(milliseconds "$started" "$(now)")")
  [ "$(grep -c Arranged "$scratch/out")" = "$count" ] || bail "not every window was arranged: $(cat "$scratch/out")"
  stop_windows
done

summary() {  # summary LABEL MILLISECONDS...
  local label=$1
  shift
  local sorted
  sorted=$(printf '%s\n' "$@" | sort -n)
  printf '%-48s median %5d ms (%d to %d ms over %d launches)\n' "$label" \
    "$(sed -n "$((($# + 1) / 2))p" <<<"$sorted")" "$(head -n 1 <<<"$sorted")" "$(tail -n 1 <<<"$sorted")" "$#"
}
summary "$count windows shown, unarranged:" "${unarranged[@]}"
summary "$count windows shown and arranged (layout):" "${arranged[@]}"
