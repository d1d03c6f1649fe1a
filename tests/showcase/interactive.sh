#!/usr/bin/env bash
# The interactive showcase on a virtual X display of its own: the poke
# helper clicks, Shift-clicks, presses Down and turns the wheel through the
# X server, checks the window shows the host's pixels and closes it; the
# event log must hold lines matching the expected patterns (shell globs,
# one a line) in order, other lines between them allowed, and the showcase
# must end cleanly. Exit 77: no virtual
# display can be had, skipped.
#   interactive.sh SHOWCASE POKE EXPECTED WORKDIR
set -u
if [ -z "${VELL_SHOWCASE_DISPLAY:-}" ]; then
  if ! command -v xvfb-run >/dev/null 2>&1; then
    echo "no xvfb-run: skipped"
    exit 77
  fi
  exec xvfb-run -a -s "-screen 0 1280x1024x24" env VELL_SHOWCASE_DISPLAY=1 bash "$0" "$@"
fi
showcase=$1 poke=$2 expected=$3 work=$4
rm -rf "$work"
mkdir -p "$work"
log=$work/events.txt

"$showcase" --log "$log" --nodes 2000 --no-clock >"$work/stdout.txt" 2>"$work/stderr.txt" &
pid=$!
"$poke"
poked=$?
for _ in $(seq 300); do
  kill -0 "$pid" 2>/dev/null || break
  sleep 0.1
done
if kill -0 "$pid" 2>/dev/null; then
  kill "$pid"
  echo "the showcase did not end when its window was closed"
  exit 1
fi
wait "$pid"
ended=$?
cat "$work/stderr.txt"
[ "$poked" -eq 0 ] || { echo "poke failed ($poked)"; exit 1; }
[ "$ended" -eq 0 ] || { echo "the showcase ended with $ended"; exit 1; }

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
