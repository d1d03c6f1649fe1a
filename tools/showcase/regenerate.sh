#!/usr/bin/env bash
# Rewrites, on purpose, what the showcase's tests compare with and what the
# README shows, from the linux32 build: the script's event log and its
# snapshots with the tests' 100,000 nodes (tests/showcase/expected/), and
# the README's two pictures with the full 1,000,000 (docs/showcase/).
# Look at the new pictures before committing them.
set -euo pipefail
cd "$(dirname "$0")/../.."
cmake --preset linux32 >/dev/null
cmake --build --preset linux32 -j8 --target vell-showcase
showcase=build/linux32/tools/vell-showcase
out=build/showcase-regenerate
rm -rf "$out"

"$showcase" --snapshots "$out/tests" --no-clock --nodes 100000 --release-all
expected=tests/showcase/expected
rm -rf "$expected/snapshots"
mkdir -p "$expected/snapshots"
cp "$out"/tests/*.png "$expected/snapshots/"
cp "$out/tests/events.txt" "$expected/script-events.txt"

"$showcase" --snapshots "$out/docs" --no-clock
mkdir -p docs/showcase
cp "$out/docs/06-control-click.png" docs/showcase/explorer.png
cp "$out/docs/15-large-tree.png" docs/showcase/large-tree.png
echo "rewrote $expected/script-events.txt, $expected/snapshots/ and docs/showcase/"
