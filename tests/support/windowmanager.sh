#!/bin/sh
# Runs a test program (the arguments after the first) on a display managed by
# a window manager (the first argument), as users have one: it places, sizes
# and decorates the windows itself.
manager=$1
shift
ready=$(mktemp -u)
"$manager" --sm-disable --startup "touch $ready" >/dev/null 2>&1 &
managerPid=$!
waited=0
while [ ! -e "$ready" ] && [ $waited -lt 300 ]; do
  sleep 0.1
  waited=$((waited + 1))
done
rm -f "$ready"
"$@"
status=$?
kill "$managerPid" 2>/dev/null
exit $status
