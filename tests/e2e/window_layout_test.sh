#!/usr/bin/env bash
# Whole-program checks of window layouts through the command line (`quillmar layout capture`,
# `quillmar launch`, `quillmar close`) with the real quillmar-open and quillmar-windows beside
# quillmar, on an X display of the test's own with openbox and two desktops: xterms of distinct
# classes started from desktop entries that name them (StartupWMClass), a window of another
# program, and one that refuses to close. Also without a window manager and without a display.
# Usage: window_layout_test.sh PATH-TO-QUILLMAR PATH-TO-STUBBORN-WINDOW
set -uo pipefail

quillmar=$1
stubborn_window=$2
source "$(dirname "$0")/checks.sh"
source "$(dirname "$0")/x_display.sh"
source "$(dirname "$0")/fixture_desktop.sh"
windows=$(cd "$(dirname "$quillmar")" && pwd)/quillmar-windows

# Trusted applications: entries in the user's application folder.
for name in one two three; do
  class=Quillmar${name^}
  printf '[Desktop Entry]\nType=Application\nName=Term %s\nExec=xterm -class %s -title %s -geometry 60x20\nStartupWMClass=%s\n' \
    "$name" "$class" "$name" "$class" >"$XDG_DATA_HOME/applications/quillmar-$name.desktop"
done
printf '[Desktop Entry]\nType=Application\nName=Stubborn\nExec=%s\nStartupWMClass=QuillmarStubborn\n' \
  "$stubborn_window" >"$XDG_DATA_HOME/applications/quillmar-stubborn.desktop"

application() {  # application ID NAME: an entry by the path of its desktop entry
  printf '{"id":"%s","name":"Term %s","bundleId":null,"path":"%s/applications/quillmar-%s.desktop"}' \
    "$1" "$2" "$XDG_DATA_HOME" "$2"
}
save() {  # save ID APPLICATIONS [MORE-MEMBERS]
  run invoke save_workspace "{\"workspace\":{\"id\":\"$1\",\"name\":\"$1\",\"description\":\"\",
    \"icon\":\"code\",\"accent\":\"persimmon\",\"createdAt\":\"2026-10-01T09:00:00Z\",
    \"updatedAt\":\"2026-10-01T09:00:00Z\",\"applications\":$2,\"websites\":[],\"folders\":[]${3:-}}}"
  expect "workspace $1 saved" "$status:$err" "0:"
}
save work "[$(application a1 one),$(application a2 two),$(application a3 three)]"
save stubborn '[{"id":"s1","name":"Stubborn","bundleId":null,"path":"'"$XDG_DATA_HOME"'/applications/quillmar-stubborn.desktop"}]'
# A workspace of a recording fixture application that carries a layout of its own.
layout='{"capturedAt":"2026-12-17T09:00:00Z","system":"x11","moveRunningWindows":true,"monitors":[],"desktops":[],"windows":[{"resourceId":"e1","label":"Editor","class":"Editor","instance":"editor","title":"e","monitor":"screen","desktop":0,"x":0,"y":0,"width":100,"height":100,"maximized":false,"fullscreen":false,"minimized":false,"above":false}]}'
save noted '[{"id":"e1","name":"Fixture Editor","bundleId":null,"path":"'"$XDG_DATA_HOME"'/applications/org.example.Editor.desktop"}]' \
  ",\"windowLayout\":$layout"

# --- No display: layouts say why, launches are unaffected.
no_display="No X11 display and no GNOME Shell window service in this session"
run invoke window_layout_support
expect "without a display: not available, with the reason" "$status:$out" \
  "0:{\"available\":false,\"system\":null,\"reason\":\"$no_display\"}"
run layout capture work
expect "capture without a display fails with the reason" "$status:$out:$err" "1::$no_display"
run launch noted
expect "a launch without a display opens everything and says why nothing was arranged" \
  "$status:$out" "0:Opened Fixture Editor
  Windows were not arranged: $no_display"
expect "the application was started" "$(recorded editor)" "|"

# --- A display without a window manager.
start_display
run invoke window_layout_support
expect "without a window manager: not available, with the reason" "$(jq -c . <<<"$out")" \
  '{"available":false,"system":null,"reason":"No window manager is running on this display"}'
rm -f "$root"/records/*
run launch noted
expect "a launch without a window manager is unaffected, with one note" "$status:$out" \
  "0:Opened Fixture Editor
  Windows were not arranged: No window manager is running on this display"
expect "the application was started there too" "$(recorded editor)" "|"

start openbox
openbox_pid=$started_pid
wait_for 30 "$windows" snapshot || bail "openbox did not start"
wait_for 10 sh -c "wmctrl -n 2 && wmctrl -d | wc -l | grep -qx 2" || bail "openbox kept other than two desktops"
run invoke window_layout_support
expect "with openbox: available" "$out" '{"available":true,"system":"x11","reason":null}'

snapshot() { "$windows" snapshot >"$scratch/snapshot.json"; }
# ids CLASS: the ids of that class's windows in the last snapshot
ids() { jq -r --arg c "$1" '.windows[] | select(.class == $c) | .id' "$scratch/snapshot.json"; }
field() { jq -r --arg id "$1" ".windows[] | select(.id == \$id) | $2" "$scratch/snapshot.json"; }
stop_windows() {  # stops the programs of every window on the display, by their ids
  snapshot
  local pid
  for pid in $(jq -r '.windows[].pid // empty' "$scratch/snapshot.json"); do kill "$pid"; done
  wait_for 10 sh -c "\"$windows\" snapshot | jq -e '.windows | length == 0'"
}

# --- The workspace's windows where the user put them: one on desktop 1, two maximized on
# desktop 2, three on desktop 2.
run launch work
expect "a launch without a layout opens the three" "$status:$out" "0:Opened Term one
Opened Term two
Opened Term three"
wait_for 30 sh -c "\"$windows\" snapshot | jq -e '.windows | length == 3'" || bail "the xterms did not appear"
snapshot
one=$(ids QuillmarOne) two=$(ids QuillmarTwo) three=$(ids QuillmarThree)
wmctrl -i -r "$one" -e 0,40,60,500,300
wmctrl -i -r "$two" -t 1
wmctrl -i -r "$two" -b add,maximized_vert,maximized_horz
wmctrl -i -r "$three" -t 1
wmctrl -i -r "$three" -e 0,700,400,600,350
wait_for 5 sh -c "xprop -id $two _NET_WM_STATE | grep -q MAXIMIZED_HORZ" || bail "two was not maximized"
wait_for 5 sh -c "\"$windows\" snapshot | jq -e '[.windows[] | select(.desktop == 1)] | length == 2'"
declare -A saved_frame
for name in one three; do saved_frame[$name]=$(frame "${!name}"); done

run layout capture work
expect "capture names what it recorded" "$status:$out:$err" "0:Captured the layout of 3 windows of work (work):"
run list --json
expect "the layout is stored with the workspace: desktops, maximized, classes" \
  "$(jq -c '.[] | select(.id == "work") | .windowLayout.windows | sort_by(.resourceId) | map([.resourceId, .desktop, .maximized, .class])' <<<"$out")" \
  '[["a1",0,false,"QuillmarOne"],["a2",1,true,"QuillmarTwo"],["a3",1,false,"QuillmarThree"]]'
expect "the workspace's updatedAt is unchanged" \
  "$(jq -r '.[] | select(.id == "work") | .updatedAt' <<<"$out")" "2026-10-01T09:00:00Z"

# Moved and minimised elsewhere.
wmctrl -i -r "$one" -t 1
wmctrl -i -r "$two" -b remove,maximized_vert,maximized_horz
wmctrl -i -r "$three" -t 0
xdotool windowminimize "$three"
before=$("$windows" snapshot | jq -r '[.windows[].id] | join(" ")')

check_restored() {  # check_restored WHEN: the windows that came with the last launch, in place
  snapshot
  local name new
  for name in one two three; do
    class=Quillmar${name^}
    new=$(for id in $(ids "$class"); do [[ " $before " == *" $id "* ]] || echo "$id"; done)
    expect "$1: one new window of $name" "$(wc -w <<<"$new")" 1
    case $name in
      one) expect "$1: one is on desktop 1 where it was" \
        "$(field "$new" .desktop):$(near "$(frame "$new")" "${saved_frame[one]}" 8)" "0:near" ;;
      two) expect "$1: two is maximized on desktop 2" \
        "$(field "$new" '[.desktop, .maximized, .minimized] | @csv'):$(xprop -id "$new" _NET_WM_STATE | grep -o 'MAXIMIZED_[A-Z]*' | sort | paste -s -d ' ')" \
        "1,true,false:MAXIMIZED_HORZ MAXIMIZED_VERT" ;;
      three) expect "$1: three is on desktop 2 where it was, shown" \
        "$(field "$new" '[.desktop, .minimized] | @csv'):$(near "$(frame "$new")" "${saved_frame[three]}" 8)" "1,false:near" ;;
    esac
  done
}

run launch work
expect "the launch opens the three and says where each went" "$status:$out" "0:Opened Term one
  Arranged on desktop 1
Opened Term two
  Arranged on desktop 2
Opened Term three
  Arranged on desktop 2"
check_restored "launch beside the moved windows"

# Quit them all, launch again: the same.
stop_windows
before=""
run launch work
expect "the launch after quitting arranges the three again" "$status:$(grep -c Arranged <<<"$out")" "0:3"
check_restored "launch after quitting"

# --- Close: the workspace's windows go, another program's stays.
start xterm -class QuillmarOther -title other
other_pid=$started_pid
wait_for 30 sh -c "\"$windows\" snapshot | jq -e '[.windows[] | select(.class == \"QuillmarOther\")] | length == 1'" ||
  bail "the other xterm did not appear"
run close work
expect "close reports the three applications closed" "$status:$out:$err" "0:Closed Term one
Closed Term two
Closed Term three:"
snapshot
expect "only the other program's window is left" "$(jq -r '[.windows[].class] | join(" ")' "$scratch/snapshot.json")" \
  "QuillmarOther"
expect "the other program still runs" "$(kill -0 "$other_pid" 2>/dev/null && echo running)" running

run launch stubborn
wait_for 30 sh -c "\"$windows\" snapshot | jq -e '[.windows[] | select(.class == \"QuillmarStubborn\")] | length == 1'" ||
  bail "the stubborn window did not appear"
run close stubborn
expect "a window that refuses is reported, never killed" "$status:$out" \
  '2:Still open: Stubborn: "stubborn"'
snapshot
expect "it is still there" "$(jq -r '[.windows[].class] | sort | join(" ")' "$scratch/snapshot.json")" \
  "QuillmarOther QuillmarStubborn"
stop_windows
run close work
expect "closing a workspace none of whose windows is open says so" "$status:$out" \
  "0:None of the workspace's applications has a window open"

# --- The window manager goes: the layout is noted, the launch unaffected.
kill "$openbox_pid"
wait_for 10 sh -c "! \"$windows\" snapshot"
run launch work
expect "without the window manager the launch opens all three with one note" "$status:$out" \
  "0:Opened Term one
  Windows were not arranged: No window manager is running on this display
Opened Term two
Opened Term three"
wait_for 30 sh -c "xwininfo -root -children | grep -cE 'Quillmar(One|Two|Three)' | grep -qx 3" ||
  bail "the xterms did not start without a window manager"
# Without a window manager, the programs are found by the process ids their windows carry.
for id in $(xwininfo -root -children | awk '/^ +0x/ {print $1}'); do
  pid=$(xprop -id "$id" _NET_WM_PID 2>/dev/null | grep -o '[0-9]*$')
  [ -n "$pid" ] && kill "$pid"
done

run layout drop work
expect "drop removes the layout" "$status:$out" "0:Dropped the window layout of work (work)"
run layout drop work
expect "a second drop says there is none" "$status:$out" "0:work (work) has no window layout."
run layout move work
expect "an unknown action is a usage error" "$status:$err" \
  "64:quillmar layout: unknown action \"move\".
Usage: quillmar layout capture|drop [--] NAME-OR-ID
Try 'quillmar layout --help'."

finish
