#!/usr/bin/env bash
# The interactive showcase on a virtual X display of its own, under a window
# manager when one is installed (twm): the poke helper clicks, Shift-clicks,
# presses Down and turns the wheel through the X server, checks the window
# shows the host's pixels, makes it larger and checks it is laid out again,
# and closes it. The showcase must then end cleanly (CTest's timeout guards
# against a hang); the event log must hold lines matching the expected
# patterns (shell globs, one a line) in order, other lines between them
# allowed, and no focus change before the first click but the explorer's
# GotFocus() as the window opens. Exit 77: no virtual display can be had,
# skipped.
#   interactive.sh SHOWCASE POKE EXPECTED WORKDIR
set -u
if [ -z "${VELL_SHOWCASE_DISPLAY:-}" ]; then
  if ! command -v xvfb-run >/dev/null 2>&1; then
    echo "no xvfb-run: skipped"
    exit 77
  fi
  # -noreset: the server would otherwise reset when its last client goes
  # (the showcase looking for a display, the window manager starting), and
  # a client connecting meanwhile would be refused.
  exec xvfb-run -a -s "-screen 0 1280x1024x24 -noreset" env VELL_SHOWCASE_DISPLAY=1 bash "$0" "$@"
fi
showcase=$1 poke=$2 expected=$3 work=$4
rm -rf "$work"
mkdir -p "$work"
log=$work/events.txt

if command -v twm >/dev/null 2>&1; then
  twm >/dev/null 2>&1 &
  wm=$!
  trap 'kill $wm 2>/dev/null' EXIT
fi
"$showcase" --log "$log" --nodes 2000 --no-clock >"$work/stdout.txt" 2>"$work/stderr.txt" &
pid=$!
"$poke"
poked=$?
# A poke that could not close the window leaves the showcase running.
[ "$poked" -eq 0 ] || kill "$pid" 2>/dev/null
wait "$pid"
ended=$?
cat "$work/stderr.txt"
[ "$poked" -eq 0 ] || { echo "poke failed ($poked)"; exit 1; }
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
