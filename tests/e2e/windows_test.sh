#!/usr/bin/env bash
# Whole-program checks of quillmar-windows against a real window manager (openbox with several
# desktops, or mutter as an X11 window manager) on an X server of the test's own, with xterms of
# distinct classes and a window that refuses to close. What the program reports is compared with
# what the X server says (xwininfo, xprop, wmctrl), and what it asks for with what happens.
# Usage: windows_test.sh openbox|mutter PATH-TO-QUILLMAR-WINDOWS PATH-TO-STUBBORN-WINDOW
set -uo pipefail

window_manager=$1
quillmar=$2
stubborn_window=$3
source "$(dirname "$0")/checks.sh"
source "$(dirname "$0")/x_display.sh"

export HOME=$scratch/home XDG_CONFIG_HOME=$scratch/config XDG_CACHE_HOME=$scratch/cache
export XDG_RUNTIME_DIR=$scratch/runtime GSETTINGS_BACKEND=memory
mkdir -p "$HOME" "$XDG_CONFIG_HOME" "$XDG_CACHE_HOME" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"
unset WAYLAND_DISPLAY DISPLAY

run snapshot
expect "without a display: unavailable, with the reason" "$status:$out:$err" \
  "3::No X11 display and no GNOME Shell window service in this session"

DISPLAY=:65000 run snapshot
expect "a display that does not answer: unavailable, naming it" "$status:$out:$err" \
  "3::The X11 display :65000 cannot be opened"

# A display of our own, on the first free number the server finds.
start_display

run snapshot
expect "a display without a window manager: unavailable, with the reason" "$status:$out:$err" \
  "3::No window manager is running on this display"

case $window_manager in
  openbox)
    start openbox
    expected_name=Openbox
    ;;
  mutter)
    # Its own session bus, stopped with the rest.
    read -r bus_address bus_pid < <(dbus-daemon --session --fork --print-address=1 --print-pid=1 | paste -s -d ' ')
    started+=("$bus_pid")
    export DBUS_SESSION_BUS_ADDRESS=$bus_address
    start mutter --x11 --replace
    expected_name=Mutter
    ;;
esac
wait_for 30 "$quillmar" snapshot || bail "$window_manager did not start"
# Asked until it holds: a window manager that has just started may not be reading requests yet.
wait_for 10 sh -c "wmctrl -n 2 && wmctrl -d | wc -l | grep -qx 2" ||
  bail "$window_manager kept other than two desktops"

# Three xterms told apart by class, and the window that refuses to close.
declare -A pid_of id_of
for name in one two three; do
  start xterm -class "Quillmar-$name" -title "$name" -geometry 60x20
  pid_of[$name]=$started_pid
done
start "$stubborn_window"
pid_of[stubborn]=$started_pid
wait_for 30 sh -c "\"$quillmar\" snapshot | jq -e '.windows | length == 4'" ||
  bail "the four windows did not appear"

take_snapshot() { "$quillmar" snapshot >"$scratch/snapshot.json"; }
field() {  # field NAME JQ-EXPRESSION: of the window titled NAME in the last snapshot
  jq -r --arg title "$1" ".windows[] | select(.title == \$title) | $2" "$scratch/snapshot.json"
}

take_snapshot
expect "snapshot names the system and the window manager" \
  "$(jq -c '[.system, .windowManager]' "$scratch/snapshot.json")" "[\"x11\",\"$expected_name\"]"
expect "one monitor the size of the screen, its work area inside it" \
  "$(jq -c '.monitors | [length, .[0].x, .[0].y, .[0].width, .[0].height, .[0].primary,
    (.[0].workArea.width <= 1600 and .[0].workArea.height <= 1000)]' "$scratch/snapshot.json")" \
  "[1,0,0,1600,1000,true,true]"
expect "two desktops, the first current" \
  "$(jq -c '.desktops | [.count, .current, (.names | length)]' "$scratch/snapshot.json")" "[2,0,2]"
for name in one two three stubborn; do
  id_of[$name]=$(field "$name" .id)
done
for name in one two three; do
  expect "$name: its class, instance, process and desktop" \
    "$(field "$name" '[.class, .instance, .pid, .desktop, .maximized, .minimized] | @csv')" \
    "\"Quillmar-$name\",\"xterm\",${pid_of[$name]},0,false,false"
  expect "$name: the frame geometry the server has" \
    "$(field "$name" '"\(.x) \(.y) \(.width) \(.height)"')" "$(frame "${id_of[$name]}")"
done
expect "the stubborn window: its class and process" \
  "$(field stubborn '[.class, .instance, .pid] | @csv')" "\"QuillmarStubborn\",\"stubborn\",${pid_of[stubborn]}"
stacking=$(xprop -root _NET_CLIENT_LIST_STACKING | grep -o '0x[0-9a-f]*' | paste -s -d ' ')
expect "windows in the server's stacking order, bottom first" \
  "$(jq -r '[.windows[].id] | join(" ")' "$scratch/snapshot.json")" "$stacking"

# What the window manager is told by another program shows in the snapshot.
wmctrl -i -r "${id_of[two]}" -t 1
wmctrl -i -r "${id_of[three]}" -b add,maximized_vert,maximized_horz
wait_for 5 sh -c "xprop -id ${id_of[three]} _NET_WM_STATE | grep -q MAXIMIZED_HORZ"
take_snapshot
expect "a window moved by wmctrl is on desktop 2 (not minimized), one maximized by it is maximized" \
  "$(field two '[.desktop, .minimized] | @csv'):$(field three .maximized)" "1,false:true"

arrange() {  # arrange PLAN: the reply in $out, the status in $status
  out=$("$quillmar" arrange <<<"$1" 2>"$scratch/stderr")
  status=$?
  err=$(cat "$scratch/stderr")
}
window() {  # window NAME DESKTOP X Y WIDTH HEIGHT [maximized|fullscreen|minimized|above...]
  local json state
  json=$(printf '{"id":"%s","desktop":%s,"x":%s,"y":%s,"width":%s,"height":%s' "${id_of[$1]}" "$2" "$3" "$4" "$5" "$6")
  shift 6
  for state in maximized fullscreen minimized above; do
    [[ " $* " == *" $state "* ]] && json+=",\"$state\":true" || json+=",\"$state\":false"
  done
  echo "$json}"
}

# One to desktop 2, two back to desktop 1 and maximized, three un-maximized and minimized, the
# stubborn one on all desktops and kept above.
arrange "{\"windows\":[$(window three 0 300 200 600 400 minimized),
  $(window one 1 100 120 700 500),
  $(window two 0 200 100 800 600 maximized),
  $(window stubborn -1 900 50 320 200 above)]}"
expect "arrange: done, no window with an error" "$status:$err:$(jq -c '[.windows[].error]' <<<"$out")" \
  "0::[null,null,null,null]"
take_snapshot
expect "one is on desktop 2, where xprop says it is" \
  "$(field one .desktop):$(xprop -id "${id_of[one]}" _NET_WM_DESKTOP | grep -o '[0-9]*$')" "1:1"
expect "one's frame is where it was asked, within a character cell" \
  "$(near "$(frame "${id_of[one]}")" "100 120 700 500" 16)" near
expect "the snapshot agrees with the server about one's frame" \
  "$(field one '"\(.x) \(.y) \(.width) \(.height)"')" "$(frame "${id_of[one]}")"
expect "two is maximized on desktop 1" \
  "$(field two '[.desktop, .maximized] | @csv'):$(xprop -id "${id_of[two]}" _NET_WM_STATE | grep -o 'MAXIMIZED_[A-Z]*' | sort | paste -s -d ' ')" \
  "0,true:MAXIMIZED_HORZ MAXIMIZED_VERT"
expect "three is minimized and no longer maximized" \
  "$(field three '[.minimized, .maximized] | @csv'):$(xprop -id "${id_of[three]}" WM_STATE | grep -o 'Iconic')" \
  "true,false:Iconic"
expect "the stubborn window is on all desktops and kept above" \
  "$(field stubborn '[.desktop, .above] | @csv'):$(wmctrl -l | awk -v id="$(printf '0x%08x' "${id_of[stubborn]}")" '$1 == id {print $2}')" \
  "-1,true:-1"
expect "the current desktop stays the first" "$(jq .desktops.current "$scratch/snapshot.json")" 0

# And back: three shown again, two un-maximized, raised in the plan's order (one on top).
arrange "{\"desktops\":3,\"windows\":[$(window stubborn 0 900 50 320 200),
  $(window three 0 300 200 600 400),
  $(window two 2 40 30 500 300),
  $(window one 0 100 120 700 500)]}"
expect "arrange back: done" "$status:$err:$(jq -c '[.windows[].error]' <<<"$out")" \
  "0::[null,null,null,null]"
take_snapshot
expect "a third desktop was added for two" \
  "$(jq .desktops.count "$scratch/snapshot.json"):$(field two .desktop)" "3:2"
expect "three is shown again where it was asked" \
  "$(field three .minimized):$(near "$(frame "${id_of[three]}")" "300 200 600 400" 16)" "false:near"
expect "two is no longer maximized, at its planned frame" \
  "$(field two .maximized):$(near "$(frame "${id_of[two]}")" "40 30 500 300" 16)" "false:near"
expect "the stubborn window is no longer above, on desktop 1" \
  "$(field stubborn '[.desktop, .above] | @csv')" "0,false"
expect "the windows on desktop 1 are stacked in the plan's order, one on top" \
  "$(jq -r '[.windows[] | select(.desktop == 0) | .title] | join(" ")' "$scratch/snapshot.json")" \
  "stubborn three one"

arrange "{\"windows\":[$(window three 0 300 200 600 400 fullscreen)]}"
take_snapshot
expect "three is full screen, covering the screen" \
  "$status:$(field three .fullscreen):$(xprop -id "${id_of[three]}" _NET_WM_STATE | grep -o FULLSCREEN):$(frame "${id_of[three]}")" \
  "0:true:FULLSCREEN:0 0 1600 1000"

arrange "{\"windows\":[{\"id\":\"0x1\",\"desktop\":0,\"x\":0,\"y\":0,\"width\":10,\"height\":10,
  \"maximized\":false,\"fullscreen\":false,\"minimized\":false,\"above\":false}]}"
expect "arranging a window that does not exist: an error for it alone" "$status:$out" \
  '0:{"windows":[{"id":"0x1","error":"The window has closed"}]}'
arrange '{"windows":[{"id":"0x1"}]}'
expect "a plan that lacks members is refused" "$status:$out:$err" \
  '1::The arrange plan is not valid: windows[0].lacks the member "desktop"'

# As a launch does: arranged the moment it is listed, before it has settled.
start xterm -class Quillmar-four -title four -geometry 40x10
pid_of[four]=$started_pid
wait_for 30 sh -c "\"$quillmar\" snapshot | jq -e '.windows[] | select(.title == \"four\")'" ||
  bail "the fourth xterm did not appear"
take_snapshot
id_of[four]=$(field four .id)
arrange "{\"windows\":[$(window four 1 60 70 400 300)]}"
take_snapshot
expect "a window arranged as soon as it appears: on its desktop, at its frame" \
  "$status:$out:$(field four .desktop):$(near "$(frame "${id_of[four]}")" "60 70 400 300" 16)" \
  "0:{\"windows\":[{\"id\":\"${id_of[four]}\",\"error\":null}]}:1:near"

arrange "{\"windows\":[$(window four 1 60 70 400 300 minimized)]}"
arrange "{\"windows\":[$(window four 1 60 70 400 300)]}"
take_snapshot
expect "shown again on desktop 2 from desktop 1, the user stays on desktop 1" \
  "$status:$(field four '[.desktop, .minimized] | @csv'):$(jq .desktops.current "$scratch/snapshot.json")" \
  "0:1,false:0"

# Close: the xterm goes, the window that ignores the request stays and is reported.
started_at=$SECONDS
run close 3 "${id_of[one]}" "${id_of[stubborn]}" 0x1
expect "close: one closed, the stubborn window still open, an unknown id counts as closed" \
  "$status:$out:$err" \
  "0:{\"closed\":[\"${id_of[one]}\",\"0x1\"],\"stillOpen\":[\"${id_of[stubborn]}\"]}:"
expect "close waited its bound for the stubborn window, and no longer" \
  "$((SECONDS - started_at >= 2 && SECONDS - started_at <= 6))" 1
wait_for 5 sh -c "! kill -0 ${pid_of[one]}"
expect "one's xterm has exited" "$(kill -0 "${pid_of[one]}" 2>/dev/null && echo running)" ""
expect "the stubborn program and the other xterms still run" \
  "$(for n in stubborn two three; do kill -0 "${pid_of[$n]}" 2>/dev/null && echo -n "$n "; done)" \
  "stubborn two three "

run close 2 "${id_of[two]}"
expect "close of a window that goes at once returns at once" "$status:$out" \
  "0:{\"closed\":[\"${id_of[two]}\"],\"stillOpen\":[]}"

finish
