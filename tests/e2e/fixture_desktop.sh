# A fixture desktop for whole-program launch checks. Source it after checks.sh: it points HOME and
# the XDG folders into $scratch, with MIME defaults and desktop entries of fixture applications
# that record what they were started with, and defines `entry` and `recorded`.
root=$scratch
fixture_desktop
mkdir -p "$HOME/Projects"

# record NAME ARGS...: what every fixture application runs; one argument per line.
cat >"$root/record" <<'SCRIPT'
#!/bin/sh
out="$(dirname "$0")/records/$1"
shift
printf '%s\n' "$@" >"$out.partial" && mv "$out.partial" "$out"
SCRIPT
chmod +x "$root/record"

entry() {  # entry FILE-ID NAME RECORD-AS
  printf '[Desktop Entry]\nType=Application\nName=%s\nExec=%s %s %%U\n' "$2" "$root/record" "$3" \
    >"$XDG_DATA_HOME/applications/$1.desktop"
}
entry fixture-browser "Fixture Browser" browser
entry fixture-files "Fixture Files" files
entry org.example.Editor "Fixture Editor" editor
printf '[Default Applications]\nx-scheme-handler/http=fixture-browser.desktop\n' >"$XDG_CONFIG_HOME/mimeapps.list"
printf 'x-scheme-handler/https=fixture-browser.desktop\ninode/directory=fixture-files.desktop\n' \
  >>"$XDG_CONFIG_HOME/mimeapps.list"

# recorded NAME: what NAME was started with (its lines joined by "|"), waiting for it to start.
recorded() {
  for _ in $(seq 1 50); do
    [ -f "$root/records/$1" ] && break
    sleep 0.1
  done
  [ -f "$root/records/$1" ] && tr '\n' '|' <"$root/records/$1"
}
