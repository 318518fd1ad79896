#!/usr/bin/env bash
# The built program as a new user meets it, driven from outside by keys
# (xdotool, on the display the test runs on; without a window manager, each
# window is given the keys as one would give them): the first start taken
# through to the main window, one transaction recorded, the program closed
# by Ctrl+Q, started again, and the row found in the year file of the data
# folder the window names. Anything the program writes on stderr fails it.
#
#   firststart.sh PROGRAM LANGUAGE     (LANGUAGE: en or fr)
set -uo pipefail

program=$1
language=$2
work=$(mktemp -d)
user="tallora-check-$$-$language"
home_made=""

fail() {
  echo "FAILED ($language): $*" >&2
  [ -f "$work/stderr" ] && { echo "--- the program's stderr:" >&2; cat "$work/stderr" >&2; }
  exit 1
}

cleanup() {
  [ -n "${pid:-}" ] && kill "$pid" 2>/dev/null
  [ -n "$home_made" ] && rm -rf "$home_made"
  rm -rf "$work"
}
trap cleanup EXIT

for tool in xdotool sqlite3; do
  command -v "$tool" >/dev/null || fail "$tool is missing (scripts/deps installs it)"
done

# The data folder lies under /home/$USER: a user name of the test's own.
[ -e "/home/$user" ] && fail "/home/$user exists already"
home_made="/home/$user"

mkdir -p "$work/home" "$work/config"
export HOME="$work/home" XDG_CONFIG_HOME="$work/config" USER="$user" NO_AT_BRIDGE=1
if [ "$language" = fr ]; then
  mkdir -p "$work/locale"
  localedef -i fr_FR -f UTF-8 "$work/locale/fr_FR.UTF-8" >/dev/null 2>&1
  [ -d "$work/locale/fr_FR.UTF-8" ] || fail "localedef could not make fr_FR.UTF-8"
  export LOCPATH="$work/locale"
  export LANG=fr_FR.UTF-8 LC_ALL=fr_FR.UTF-8
else
  export LANG=en_US.UTF-8 LC_ALL=C.UTF-8
  unset LOCPATH
fi

# Waits (up to 60 s) until the condition holds.
wait_for() {
  local i
  for i in $(seq 600); do
    "$@" && return 0
    sleep 0.1
  done
  return 1
}

# Every shown top-level window (the main window is untitled at first).
shown() { xdotool search --onlyvisible --class '.' 2>/dev/null; }

# The main window: the one shown as wide as the screen.
main_window() {
  local w width
  for w in $(shown); do
    width=$(xdotool getwindowgeometry --shell "$w" 2>/dev/null | sed -n 's/^WIDTH=//p')
    [ "${width:-0}" -ge 1200 ] && { echo "$w"; return 0; }
  done
  return 1
}

# A shown window that is none of the arguments.
other_window() {
  local w k
  for w in $(shown); do
    for k in "$@"; do [ "$w" = "$k" ] && continue 2; done
    echo "$w"
    return 0
  done
  return 1
}

# Gives the window the keys; a window still being mapped may refuse the
# first tries (an X error), so it is asked again for up to 10 s.
focus() {
  local i
  for i in $(seq 40); do
    timeout 5 xdotool windowfocus --sync "$1" 2>/dev/null && return 0
    sleep 0.25
  done
  return 1
}

# Waits for a new window beside those named, prints it, gives it the keys.
next_window() {
  local w
  wait_for other_window "$@" >/dev/null || fail "no window came after $(xdotool getwindowname "${@: -1}" 2>/dev/null)"
  sleep 0.5 # its set-up
  w=$(other_window "$@") || fail "the window went"
  focus "$w" || fail "$(xdotool getwindowname "$w" 2>/dev/null) did not take the keys"
  echo "$w"
}

gone() { ! shown | grep -qx "$1"; }
wait_gone() { wait_for gone "$1" || fail "$(xdotool getwindowname "$1") stayed open"; }

keys() { xdotool key --delay 80 "$@"; sleep 0.3; }
typed() { xdotool type --delay 80 "$1"; sleep 0.3; }

start() {
  "$program" >"$work/stdout" 2>>"$work/stderr" &
  pid=$!
  wait_for main_window >/dev/null || fail "no main window"
  main=$(main_window)
}

# The program stays up with no other window for 3 s: it is idle. A window
# on its way out when looked at is gone half a second later; one that
# stays is not expected.
idle() {
  local i w
  for i in $(seq 30); do
    if w=$(other_window "$main"); then
      sleep 0.5
      shown | grep -qx "$w" && fail "unexpected window: $(xdotool getwindowname "$w" 2>/dev/null)"
    fi
    kill -0 "$pid" 2>/dev/null || fail "the program ended"
    sleep 0.1
  done
}

close_by_ctrl_q() {
  focus "$main" || fail "the main window did not take the keys"
  keys ctrl+q
  wait_for bash -c "! kill -0 $pid 2>/dev/null" || fail "Ctrl+Q left the program running"
  wait "$pid"
  local status=$?
  pid=""
  [ "$status" -eq 0 ] || fail "the program ended with $status"
}

# ---- The first start: the welcome, the fiscal year offered, the notice,
# then the first account, each by keys.
start
welcome=$(next_window "$main"); keys Return; wait_gone "$welcome"
fiscal=$(next_window "$main"); keys Return; wait_gone "$fiscal"
notice=$(next_window "$main"); keys Return; wait_gone "$notice"
account=$(next_window "$main")
keys Down Down # Loan, then Checking
keys Tab; typed main
keys Tab Tab; typed 250
keys Tab; typed 0            # card cut-off day
keys Tab Tab Tab; typed 28   # statement day
keys Tab Tab Tab Tab Tab; typed "Post Bank"
keys Return
wait_gone "$account"
idle

# The data folder: the window's title names it.
title=$(xdotool getwindowname "$main")
folder=$(printf '%s' "$title" | sed -n 's|^[^/]*\(/[^ ]*\)  .*|\1|p')
[ -d "$folder" ] || fail "no data folder in the title '$title'"
year_file=$(ls "$folder"/*[0-9].db 2>/dev/null | head -1)
[ -n "$year_file" ] || fail "no year file in $folder"
# Every field the keys set: the type, the name (its first letter made a
# capital), the balance, the card cut-off day, the statement day, the bank.
account="Main|Checking|25000|0|28|Post Bank"
stored_account() {
  sqlite3 "$year_file" "SELECT Compte, Type, SoldeInitial, CardCutoffDay, JourReleve, Etablissement FROM ComptesCourants"
}
[ "$(stored_account)" = "$account" ] || fail "account stored: '$(stored_account)', typed: '$account'"

# ---- One transaction: F6 to the list, F6 to "New transaction", Space.
focus "$main" || fail "the main window did not take the keys"
keys F6 F6 space
form=$(next_window "$main")
day_before=$(date +%F)
keys space                      # the day shown, today
day_after=$(date +%F)
keys Tab Tab; typed Bakery      # the third party
keys Tab Tab; typed 12          # the amount
keys Tab Tab Tab; typed Ch      # the instrument Check by its first letters
keys Tab Tab space              # "+": a category typed in
categories=$(next_window "$main" "$form")
typed Food; keys Return Return
wait_gone "$categories"
focus "$form" || fail "the form did not take the keys back"
keys Tab Tab Tab space          # from "+": the tree, Cancel, OK
wait_gone "$form"
idle
# Every field the keys set (the day taken by Space, the instrument by its
# first letters, stored by its English name in either language, ...), and
# nothing else set: no note, no mark, no group.
instrument=Check
stored() {
  sqlite3 "$year_file" "SELECT Compte, DateOperation, DateComptabilisation, Instrument, Tier, DebitCredit, Montant,
                               Categorie, Note, Rapprochement, Nature FROM Mouvements"
}
row="Main|$day_after|$day_after|$instrument|Bakery|D|1200|Food|||"
[ "$(stored)" = "$row" ] || [ "$(stored)" = "Main|$day_before|$day_before|$instrument|Bakery|D|1200|Food|||" ] ||
  fail "stored: '$(stored)', typed: '$row'"
row=$(stored)

close_by_ctrl_q

# ---- The start that follows: straight to the main window, the row kept.
start
idle
[ "$(xdotool getwindowname "$main")" = "$title" ] || fail "another data folder the second time"
[ "$(stored)" = "$row" ] || fail "after the restart: '$(stored)'"
close_by_ctrl_q

[ -s "$work/stderr" ] && fail "the program wrote on stderr"
echo "The first start, a transaction and the restart went through ($language)."
exit 0
