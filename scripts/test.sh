#!/usr/bin/env bash
# Builds both presets (and the sanitizer build of the Linux one) and runs every
# test suite: Linux natively, Windows under 32-bit Wine on a virtual display.
# JOBS sets the parallel jobs of the builds and the Linux suites (all cores
# by default).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
jobs=${JOBS:-$(nproc)}

for preset in linux32 linux32-san win32; do
  cmake --preset "$preset" >/dev/null
  cmake --build --preset "$preset" -j"$jobs"
done

status=0
echo "== linux32"
ctest --preset linux32 -j"$jobs" || status=1
echo "== linux32 with AddressSanitizer and UndefinedBehaviorSanitizer"
ctest --preset linux32-san -j"$jobs" || status=1
echo "== win32 under Wine"
. scripts/wine-env.sh
# Windows keep their pixels in their own device contexts, which Wine keeps
# only for shown windows: a 24-bit screen with room for every test's windows,
# kept as it is between test programs (-noreset).
xvfb-run -a -s "-screen 0 1600x1200x24 -noreset" bash -c 'wineboot -i >/dev/null 2>&1 || true; wineserver -w; ctest --preset win32 -j4' || status=1
exit $status
