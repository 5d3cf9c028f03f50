# Shared helpers of the whole-program test scripts. Source it after setting `quillmar` (the program
# under test); it makes `scratch`, a temporary folder removed when the script exits.

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
failures=0
passes=0

run() {  # run ARGS...: runs quillmar; leaves stdout in $out, stderr in $err and the status in $status
  out=$("$quillmar" "$@" 2>"$scratch/stderr")
  status=$?
  err=$(cat "$scratch/stderr")
}

expect() {  # expect DESCRIPTION ACTUAL EXPECTED
  if [ "$2" == "$3" ]; then
    passes=$((passes + 1))
  else
    failures=$((failures + 1))
    printf 'FAIL %s\n  expected: %s\n  actual:   %s\n' "$1" "${3:0:400}" "${2:0:400}"
  fi
}

finish() {  # prints the tally and exits non-zero when a check failed
  echo "$passes passed, $failures failed"
  [ "$failures" -eq 0 ]
  exit
}

fixture_desktop() {  # a home and XDG folders of its own under $scratch, and no session to reach
  export HOME=$scratch/home XDG_CONFIG_HOME=$scratch/config XDG_DATA_HOME=$scratch/data
  export XDG_DATA_DIRS=$scratch/no-system-data XDG_CONFIG_DIRS=$scratch/no-system-config
  unset XDG_RUNTIME_DIR DBUS_SESSION_BUS_ADDRESS DISPLAY WAYLAND_DISPLAY APP_SANDBOX_CONTAINER_ID
  mkdir -p "$HOME" "$XDG_CONFIG_HOME" "$XDG_DATA_HOME/applications" "$scratch/records"
}
