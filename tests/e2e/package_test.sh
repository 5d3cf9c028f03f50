#!/usr/bin/env bash
# Checks of the Debian package, in three steps that CTest runs in order:
#   package_test.sh build BUILD-DIR OUT   packs the build with CPack into OUT
#   package_test.sh lintian OUT           lintian finds no error in it
#   package_test.sh install OUT           as root: apt-get installs it, the installed quillmar
#                                         runs, and removing it leaves nothing of it behind
set -uo pipefail

step=$1
quillmar=unused
source "$(dirname "$0")/checks.sh"

case $step in
build)
  out=$3
  rm -rf "$out" && mkdir -p "$out"
  cpack --config "$2/CPackConfig.cmake" -B "$out" >"$out/cpack.log" 2>&1 || { cat "$out/cpack.log"; exit 1; }
  rm -rf "$out/_CPack_Packages"  # the staging copy: the package is all the next steps need
  ls "$out"/quillmar_*.deb >/dev/null || { echo "no package in $out"; exit 1; }
  exit 0
  ;;
lintian)
  deb=$(ls "$2"/quillmar_*.deb)
  report=$(lintian --fail-on error --tag-display-limit 0 "$deb" 2>&1)
  status=$?
  printf '%s\n' "$report"
  expect "lintian finds no error" "$status:$(grep -c '^E:' <<<"$report")" "0:0"
  finish
  ;;
install) ;;
*) echo "unknown step $step"; exit 64 ;;
esac

# A real installation changes the machine: only as root, and never over an installed Quillmar.
if [ "$(id -u)" -ne 0 ]; then
  echo "SKIP: installing the package needs root (CI runs as root); run this test as root."
  exit 77
fi
if dpkg-query -W -f='${Status}' quillmar 2>/dev/null | grep -q 'install ok installed'; then
  echo "SKIP: a quillmar package is installed on this machine already; it is left alone."
  exit 77
fi
deb=$(realpath "$(ls "$2"/quillmar_*.deb)")
packages_before=$(dpkg-query -W -f='${Package}\n' | sort)

apt-get install -y -qq --no-install-recommends "$deb" >"$scratch/install.log" 2>&1
status=$?
expect "apt-get installs the package" "$status" "0"
[ "$status" -eq 0 ] || { cat "$scratch/install.log"; finish; }
files=$(dpkg-query -L quillmar | sort)
added=$(comm -13 <(echo "$packages_before") <(dpkg-query -W -f='${Package}\n' | sort) | grep -vx quillmar)

# The installed program, in a home of its own.
export HOME=$scratch/home XDG_CONFIG_HOME=$scratch/config XDG_DATA_HOME=$scratch/data
mkdir -p "$HOME"
expect "the installed program is on the path" "$(command -v quillmar)" "/usr/bin/quillmar"
expect "it tells its version" "$(quillmar --version)" "quillmar $(dpkg-query -W -f='${Version}' quillmar | sed 's/-[^-]*$//')"
expect "its command line works against a new library" "$(quillmar list --json 2>&1; echo "status $?")" \
  "$(printf '[]\nstatus 0')"
expect "the window's module has what it links" "$(ldd /usr/lib/quillmar/quillmar-desktop.so | grep -c 'not found')" "0"
for file in /usr/share/man/man1/quillmar.1.gz /usr/share/applications/app.quillmar.desktop.desktop \
  /usr/share/metainfo/app.quillmar.desktop.metainfo.xml \
  /usr/share/dbus-1/services/app.quillmar.desktop.SearchProvider.service \
  /usr/share/gnome-shell/search-providers/app.quillmar.desktop.search-provider.ini \
  /usr/share/krunner/dbusplugins/app.quillmar.desktop.desktop \
  /usr/share/bash-completion/completions/quillmar /usr/share/icons/hicolor/128x128/apps/app.quillmar.desktop.png \
  /usr/bin/quillmar-windows /usr/share/gnome-shell/extensions/windows@quillmar.app/metadata.json; do
  expect "installed: $file" "$(grep -cx "$file" <<<"$files")" "1"
done
expect "the desktop entry starts the installed program" \
  "$(grep '^Exec=' /usr/share/applications/app.quillmar.desktop.desktop)" "Exec=/usr/bin/quillmar %u"
expect "the search providers' service starts the installed program" \
  "$(grep '^Exec=' /usr/share/dbus-1/services/app.quillmar.desktop.SearchProvider.service)" \
  "Exec=/usr/bin/quillmar --search-provider"

expect "the GNOME Shell extension serves the installed window helper" \
  "$(grep HELPER_PATH /usr/share/gnome-shell/extensions/windows@quillmar.app/helper_path.js)" \
  "var HELPER_PATH = '/usr/bin/quillmar-windows';"

# shellcheck disable=SC2086  # one package name per word
apt-get purge -y -qq quillmar $added >"$scratch/remove.log" 2>&1
status=$?
expect "apt-get removes the package and what it pulled in" "$status" "0"
[ "$status" -eq 0 ] || cat "$scratch/remove.log"
expect "the package is gone" "$(dpkg-query -W -f='${Status}' quillmar 2>/dev/null | grep -c 'install ok')" "0"
expect "the machine has the packages it had before" "$(dpkg-query -W -f='${Package}\n' | sort)" "$packages_before"
left=$(while read -r file; do [ -f "$file" ] || [ -L "$file" ] && echo "$file"; done <<<"$files")
expect "none of its files is left behind" "$left" ""
expect "its module folder is gone" "$(test -e /usr/lib/quillmar && echo left)" ""
finish
