# Shared helpers of the whole-program tests that need an X display of their own. Source it after
# checks.sh: every process started with `start` is stopped by its id when the script ends, however
# it ends, and the scratch folder is removed then.

started=()
stop_started() {
  local pid
  for pid in "${started[@]}"; do kill "$pid" 2>/dev/null; done
  for pid in "${started[@]}"; do wait "$pid" 2>/dev/null; done
  rm -rf "$scratch"
}
trap stop_started EXIT

start() {  # start COMMAND...: in the background, its output in the log; its pid in $started_pid
  "$@" >>"$scratch/log" 2>&1 &
  started_pid=$!
  started+=("$started_pid")
}

wait_for() {  # wait_for SECONDS COMMAND...: until the command succeeds; fails after SECONDS
  local deadline=$((SECONDS + $1))
  shift
  until "$@" >/dev/null 2>&1; do
    ((SECONDS < deadline)) || return 1
    sleep 0.1
  done
}

bail() {
  echo "FAIL $1"
  echo "--- log"
  tail -n 30 "$scratch/log"
  exit 1
}

start_display() {  # an Xvfb of 1600×1000 on the first free display number; sets DISPLAY
  # -noreset: a server that resets when its last client leaves drops one connecting meanwhile.
  exec 3>"$scratch/display"
  start Xvfb -displayfd 3 -screen 0 1600x1000x24 -nolisten tcp -noreset
  exec 3>&-
  wait_for 20 grep -q '[0-9]' "$scratch/display" || bail "Xvfb did not start"
  export DISPLAY=:$(head -n 1 "$scratch/display")
}

frame() {  # frame ID: the frame geometry the X server has, "x y width height"
  local extents left right top bottom x y width height
  extents=$(xprop -id "$1" _NET_FRAME_EXTENTS | grep -o '[0-9, ]*$' | tr -d ' ')
  IFS=, read -r left right top bottom <<<"${extents:-0,0,0,0}"
  x=$(xwininfo -id "$1" | awk '/Absolute upper-left X/ {print $4}')
  y=$(xwininfo -id "$1" | awk '/Absolute upper-left Y/ {print $4}')
  width=$(xwininfo -id "$1" | awk '/  Width:/ {print $2}')
  height=$(xwininfo -id "$1" | awk '/  Height:/ {print $2}')
  echo "$((x - left)) $((y - top)) $((width + left + right)) $((height + top + bottom))"
}

near() {  # near "X Y W H" "X Y W H" SLACK: "near" when each is within SLACK pixels
  local a b slack=$3
  read -r -a a <<<"$1"
  read -r -a b <<<"$2"
  for i in 0 1 2 3; do
    local d=$((a[i] - b[i]))
    ((d < 0)) && d=$((-d))
    ((d <= slack)) || { echo "far: $1 / $2"; return; }
  done
  echo near
}
