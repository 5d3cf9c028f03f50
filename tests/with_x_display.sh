#!/usr/bin/env bash
# Runs a command on an Xvfb of its own, which stops when the command ends; its exit status is the
# command's. The server takes the first free display number itself (-displayfd), so runs started
# side by side never pick the same one, and does not reset when its last client leaves
# (-noreset): a reset drops a client that connects at that moment, as the next test step may.
# Usage: with_x_display.sh COMMAND...
set -euo pipefail

scratch=$(mktemp -d)
server=
stop_server() {
  [ -n "$server" ] && kill "$server" 2>/dev/null && wait "$server" 2>/dev/null
  rm -rf "$scratch"
}
trap stop_server EXIT
trap 'exit 143' TERM
trap 'exit 130' INT

exec 3>"$scratch/display"
Xvfb -displayfd 3 -screen 0 1600x1000x24 -nolisten tcp -noreset 2>"$scratch/log" &
server=$!
exec 3>&-
for _ in $(seq 200); do
  grep -q '[0-9]' "$scratch/display" && break
  kill -0 "$server" 2>/dev/null || break
  sleep 0.1
done
if ! grep -q '[0-9]' "$scratch/display"; then
  echo "Xvfb did not start:" >&2
  cat "$scratch/log" >&2
  exit 1
fi
export DISPLAY=:$(head -n 1 "$scratch/display")

status=0
"$@" || status=$?
exit "$status"
