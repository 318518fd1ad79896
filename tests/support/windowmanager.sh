#!/bin/sh
# Runs a test program (the arguments after the first) on a display managed by
# a window manager (the first argument), as users have one: it places, sizes
# and decorates the windows itself. Fails when the manager does not come up
# within 30 s, or is gone before the program ends: the program would then
# have run without one.
manager=$1
shift
ready=$(mktemp -u)
"$manager" --sm-disable --startup "touch $ready" >/dev/null 2>&1 &
managerPid=$!
waited=0
while [ ! -e "$ready" ]; do
  if ! kill -0 "$managerPid" 2>/dev/null; then
    echo "The window manager '$manager' ended before it was ready." >&2
    exit 1
  fi
  if [ $waited -ge 300 ]; then
    echo "The window manager '$manager' was not ready after 30 s." >&2
    kill "$managerPid" 2>/dev/null
    exit 1
  fi
  sleep 0.1
  waited=$((waited + 1))
done
rm -f "$ready"
"$@"
status=$?
if ! kill -0 "$managerPid" 2>/dev/null; then
  echo "The window manager '$manager' ended while the tests ran." >&2
  exit 1
fi
kill "$managerPid" 2>/dev/null
exit $status
