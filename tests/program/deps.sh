#!/usr/bin/env bash
# Every file the tests take from the system comes from a package that
# scripts/deps names, so that a fresh machine gets it from the README's
# commands: the locale sources the French runs compile fr_FR.UTF-8 from, and
# the programs the tests start.
#
#   deps.sh SOURCE_DIR
set -uo pipefail
root=$1
listed=$("$root/scripts/deps" --list) || { echo "scripts/deps --list failed" >&2; exit 1; }
needed=(/usr/share/i18n/locales/fr_FR /usr/share/i18n/charmaps/UTF-8.gz)
for tool in xvfb-run xauth openbox xdotool sqlite3 msgfmt; do
  path=$(command -v "$tool") || { echo "FAILED: $tool is not installed" >&2; exit 1; }
  needed+=("$path")
done
status=0
for path in "${needed[@]}"; do
  [ -e "$path" ] || { echo "FAILED: $path is missing" >&2; status=1; continue; }
  # dpkg knows a file by the path its package gave, /bin or /usr/bin.
  owners=""
  for candidate in "$path" "$(readlink -f "$path")" "${path#/usr}" "/usr${path}"; do
    owners=$(dpkg-query -S "$candidate" 2>/dev/null | sed 's/: .*//; s/, /\n/g; s/:[a-z0-9]*$//') && [ -n "$owners" ] && break
  done
  [ -n "$owners" ] || { echo "FAILED: no package owns $path" >&2; status=1; continue; }
  found=""
  for owner in $owners; do
    grep -qx "${owner%%:*}" <<<"$listed" && found=$owner
  done
  [ -n "$found" ] || { echo "FAILED: $path comes from $(echo $owners), which scripts/deps does not name" >&2; status=1; }
done
[ $status -eq 0 ] && echo "Every file the tests take from the system comes from a package scripts/deps names."
exit $status
