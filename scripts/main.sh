#!/usr/bin/env bash
# Builds the plug-ins, the showcase and the inspector (no test suite) and
# runs the main job: the showcase, the TreeView in a window with the event
# log beside it.
# Interactive when a display is there ($DISPLAY set and reachable); else the
# showcase plays its script and writes a PNG of the window after each step,
# with the event log, into build/showcase-snapshots. Arguments go to the
# showcase (--gamma, --nodes N). JOBS sets the build's parallel jobs (all
# cores by default).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
cmake --preset linux32 >/dev/null
# vell-showcase depends on the five plug-ins, so this builds them too; with
# it vell-inspect, which the README points at.
cmake --build --preset linux32 -j"${JOBS:-$(nproc)}" --target vell-showcase vell-inspect
showcase=build/linux32/tools/vell-showcase
if [ -n "${DISPLAY:-}" ] && "$showcase" --check-display; then
  "$showcase" "$@"
else
  folder=build/showcase-snapshots
  echo "no display: the showcase plays its script into $folder"
  "$showcase" --snapshots "$folder" "$@"
fi
