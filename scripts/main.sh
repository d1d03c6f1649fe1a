#!/usr/bin/env bash
# Builds everything and runs the main job: the showcase, the TreeView in a
# window with the event log beside it. Interactive when a display is there
# ($DISPLAY set and reachable); else the showcase plays its script and
# writes a PNG of the window after each step, with the event log, into
# build/showcase-snapshots. Arguments go to the showcase (--gamma, --nodes N).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
cmake --preset linux32 >/dev/null
cmake --build --preset linux32 -j"$(nproc)"
showcase=build/linux32/tools/vell-showcase
if [ -n "${DISPLAY:-}" ] && "$showcase" --check-display; then
  "$showcase" "$@"
else
  folder=build/showcase-snapshots
  echo "no display: the showcase plays its script into $folder"
  "$showcase" --snapshots "$folder" "$@"
fi
