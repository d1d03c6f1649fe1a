#!/usr/bin/env bash
# Builds both presets (and the sanitizer build of the Linux one) and runs every
# test suite: Linux natively, Windows under 32-bit Wine on a virtual display.
# Every preset's suites run even when one fails; the script then ends with
# the list of the tests that failed and a non-zero status.
# JOBS sets the parallel jobs of the builds and the Linux suites (all cores
# by default).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
jobs=${JOBS:-$(nproc)}

for preset in linux32 linux32-san win32; do
  cmake --preset "$preset" >/dev/null
  cmake --build --preset "$preset" -j"$jobs" || { echo "== the $preset build failed"; exit 1; }
done

# Runs one preset's suites (the command after its name); a failure is kept
# with the names of the tests that failed, for the summary at the end.
status=0
failed=()
suites() {
  local preset=$1 list=build/$1/Testing/Temporary/LastTestsFailed.log test
  shift
  rm -f "$list"
  "$@" && return
  status=1
  if [ -s "$list" ]; then
    while IFS=: read -r _ test; do failed+=("$preset: $test"); done <"$list"
  else
    failed+=("$preset: the suites did not run to their end")
  fi
}

echo "== linux32"
suites linux32 ctest --preset linux32 -j"$jobs"
echo "== linux32 with AddressSanitizer and UndefinedBehaviorSanitizer"
suites linux32-san ctest --preset linux32-san -j"$jobs"
echo "== win32 under Wine"
. scripts/wine-env.sh
# Windows keep their pixels in their own device contexts, which Wine keeps
# only for shown windows: a 24-bit screen with room for every test's windows,
# kept as it is between test programs (-noreset).
suites win32 xvfb-run -a -s "-screen 0 1600x1200x24 -noreset" \
  bash -c 'wineboot -i >/dev/null 2>&1 || true; wineserver -w; ctest --preset win32 -j4'

if [ "$status" -eq 0 ]; then
  echo "== every suite passed"
else
  echo "== failed:"
  printf '   %s\n' "${failed[@]}"
fi
exit $status
