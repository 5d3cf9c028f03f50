#!/usr/bin/env bash
# Real browsers: Debian's chromium and firefox-esr, each with a fresh profile in a fresh home
# folder, open two pages of a loopback server; once each has written its session, `quillmar
# invoke import_browser_tabs` must list those tabs, in order, with their titles, and
# `detect_running_applications` both browsers. Needs a display
# (scripts/test runs the tests under Xvfb). Nothing leaves the machine: loopback pages only,
# background networking off.
# Usage: real_browsers_test.sh PATH-TO-QUILLMAR
set -uo pipefail

quillmar=$1
source "$(dirname "$0")/checks.sh"
home=$scratch/home
mkdir -p "$home/site"
export HOME=$home
unset XDG_CONFIG_HOME
pids=()
trap 'kill "${pids[@]}" 2>/dev/null; wait 2>/dev/null; rm -rf "$scratch"' EXIT

printf '<!doctype html><title>First page</title><p>one' >"$home/site/one.html"
printf '<!doctype html><title>Second page</title><p>two' >"$home/site/two.html"
/usr/bin/python3 -m http.server 0 --bind 127.0.0.1 --directory "$home/site" >"$scratch/server.log" 2>&1 &
pids+=($!)
port=""
for _ in $(seq 100); do
  port=$(grep -o 'port [0-9]*' "$scratch/server.log" | grep -o '[0-9]*' || true)
  [ -n "$port" ] && break
  sleep 0.1
done
one="http://127.0.0.1:$port/one.html"
two="http://127.0.0.1:$port/two.html"

wait_for() {  # wait_for SECONDS COMMAND...: until COMMAND succeeds; false when time runs out
  local deadline=$((SECONDS + $1))
  shift
  until "$@"; do
    [ "$SECONDS" -lt "$deadline" ] || return 1
    sleep 1
  done
}

tabs_listed() {  # tabs_listed BROWSER-ID: the import lists both pages with their titles
  run invoke import_browser_tabs "{\"browserId\":\"$1\"}"
  [[ "$out" == *'"title":"First page","url":"'"$one"'"'*'"title":"Second page","url":"'"$two"'"'* ]]
}

# Chromium writes its session as pages commit; titles come from History or later commands.
chromium --user-data-dir="$home/.config/chromium" --no-sandbox --no-first-run \
  --disable-background-networking --disable-component-update --disable-sync \
  --disable-default-apps --no-default-browser-check --disable-features=Translate,MediaRouter \
  --password-store=basic --use-mock-keychain "$one" "$two" >"$scratch/chromium.log" 2>&1 &
pids+=($!)
if wait_for 120 tabs_listed org.chromium.Chromium; then
  expect "Chromium's open tabs, in order, titled" "$status" "0"
else
  expect "Chromium's open tabs, in order, titled" "$status:$out:$err" "0:both pages"
fi
expect "Chromium's tab ids" "$(grep -o '"id":"org.chromium.Chromium:[0-9]:[0-9]"' <<<"$out" | tr '\n' ' ')" \
  '"id":"org.chromium.Chromium:0:0" "id":"org.chromium.Chromium:0:1" '

# Firefox saves its session every second here instead of every 15.
profile=$home/.mozilla/firefox/test.default
mkdir -p "$profile"
cat >"$profile/user.js" <<'JS'
user_pref("browser.sessionstore.interval", 1000);
user_pref("browser.shell.checkDefaultBrowser", false);
user_pref("browser.startup.homepage_override.mstone", "ignore");
user_pref("datareporting.policy.dataSubmissionEnabled", false);
user_pref("toolkit.telemetry.reportingpolicy.firstRun", false);
user_pref("app.update.enabled", false);
user_pref("network.captive-portal-service.enabled", false);
user_pref("network.connectivity-service.enabled", false);
user_pref("browser.safebrowsing.update.enabled", false);
user_pref("extensions.update.enabled", false);
JS
MOZ_HEADLESS= firefox-esr --profile "$profile" --no-remote "$one" "$two" >"$scratch/firefox.log" 2>&1 &
pids+=($!)
if wait_for 120 tabs_listed org.mozilla.firefox; then
  expect "Firefox's open tabs, in order, titled" "$status" "0"
else
  expect "Firefox's open tabs, in order, titled" "$status:$out:$err" "0:both pages"
fi

# Both browsers run now: Chromium through its wrapper script (its program is not the entry's
# Exec), Firefox as its entry's program. Detection lists both entries, as the desktop would.
listed() {  # listed ENTRY: whether the last detection lists the application of ENTRY
  [[ "$out" == *"\"path\":\"$1\""* ]] && echo listed
}
XDG_DATA_DIRS=/usr/local/share:/usr/share run invoke detect_running_applications
expect "running Chromium is detected" "$status:$(listed /usr/share/applications/chromium.desktop)" \
  "0:listed"
expect "running Firefox is detected" "$status:$(listed /usr/share/applications/firefox-esr.desktop)" \
  "0:listed"

finish
