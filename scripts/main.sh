#!/usr/bin/env bash
# Builds everything and runs the main job: the inspector on all five plug-ins,
# as our host runtime reads their registrations.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
cmake --preset linux32 >/dev/null
cmake --build --preset linux32 -j"$(nproc)"
build/linux32/tools/vell-inspect "$@"
