#!/usr/bin/env bash
# The interactive showcase on a virtual X display of its own, under a window
# manager when one is installed (twm, with the configuration beside this
# script): the poke helper clicks, Shift-clicks, presses Down, turns the
# wheel and types two letters a pause apart through the X server, checks
# the window shows the host's pixels, makes it larger and checks it is laid
# out again, and closes it. The showcase must then end cleanly; the event
# log must hold lines matching the expected patterns (shell globs, one a
# line) in order, other lines between them allowed, and no focus change
# before the first click but the explorer's GotFocus() as the window opens.
# Every wait has a bound and ends saying what it waited for, and the whole
# test gives up after 90 s. Exit 77: no virtual display can be had, skipped.
#   interactive.sh SHOWCASE POKE EXPECTED WORKDIR
set -u
limit=90
if [ -z "${VELL_SHOWCASE_DISPLAY:-}" ]; then
  if ! command -v xvfb-run >/dev/null 2>&1; then
    echo "no xvfb-run: skipped"
    exit 77
  fi
  # -noreset: the server would otherwise reset when its last client goes
  # (the showcase looking for a display, the window manager starting), and
  # a client connecting meanwhile would be refused. timeout ends the server
  # and everything on it with the test.
  timeout -k 5 "$limit" xvfb-run -a -s "-screen 0 1280x1024x24 -noreset" \
    env VELL_SHOWCASE_DISPLAY=1 bash "$0" "$@"
  status=$?
  [ "$status" -ne 124 ] || echo "the interactive test did not end in $limit s"
  exit "$status"
fi
showcase=$1 poke=$2 expected=$3 work=$4
rm -rf "$work"
mkdir -p "$work"
log=$work/events.txt

# Waits up to $2 seconds for process $1 to end, then ends it; its status,
# or 124 when it had to be ended.
end_within() {
  local i
  for ((i = 0; i < $2 * 10; ++i)); do
    kill -0 "$1" 2>/dev/null || break
    sleep 0.1
  done
  if kill -0 "$1" 2>/dev/null; then
    kill -9 "$1" 2>/dev/null
    wait "$1" 2>/dev/null
    return 124
  fi
  wait "$1"
}

wm=""
pid=""
trap '[ -z "$pid" ] || kill -9 $pid 2>/dev/null; [ -z "$wm" ] || { kill $wm; wait $wm; } 2>/dev/null' EXIT
if command -v twm >/dev/null 2>&1; then
  # In the C locale: the manager's fonts are then found on every machine.
  LC_ALL=C twm -f "$(dirname "$0")/twmrc" >"$work/twm.txt" 2>&1 &
  wm=$!
  # The showcase's window must meet the manager, not be there before it.
  if ! "$poke" --wait-manager; then
    echo "twm did not take the display; its output:"
    cat "$work/twm.txt"
    exit 1
  fi
fi
"$showcase" --log "$log" --nodes 2000 --no-clock >"$work/stdout.txt" 2>"$work/stderr.txt" &
pid=$!
"$poke"
poked=$?
# A poke that could not close the window leaves the showcase running.
if [ "$poked" -eq 0 ]; then
  end_within "$pid" 20
  ended=$?
else
  kill "$pid" 2>/dev/null
  end_within "$pid" 5
  ended=$?
fi
pid=""
cat "$work/stderr.txt"
[ "$poked" -eq 0 ] || { echo "poke failed ($poked)"; exit 1; }
[ "$ended" -ne 124 ] || { echo "the showcase did not end in 20 s after its window was closed"; exit 1; }
[ "$ended" -eq 0 ] || { echo "the showcase ended with $ended"; exit 1; }

# The window opening (and a window manager taking it over) is no focus change.
focus=$(sed -n '/MouseMove\|MouseDown/q;/GotFocus()\|LostFocus()/p' "$log")
if [ "$focus" != "explorer  GotFocus()" ]; then
  echo "focus events before the first click:"
  echo "$focus"
  exit 1
fi

# Each pattern, in order, matched by a line somewhere after the one before.
missing=""
exec 3<"$log"
while IFS= read -r want; do
  found=""
  while IFS= read -r line <&3; do
    # shellcheck disable=SC2053 # the pattern is a glob
    if [[ $line == $want ]]; then found=1; break; fi
  done
  [ -n "$found" ] || { missing=$want; break; }
done <"$expected"
if [ -n "$missing" ]; then
  echo "the event log lacks, in its place: $missing"
  echo "--- the event log:"
  cat "$log"
  exit 1
fi
echo "the event log holds the expected lines"
