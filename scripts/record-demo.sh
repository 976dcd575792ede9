#!/usr/bin/env bash
# Records the shipped demo again with the scripted player: both castle levels, on a virtual display,
# with a fixed clock step, so that the same game and the same player always give the same file.
#   scripts/record-demo.sh [demo file, default data/Demos/castles.dmo]
# Run it after a change of the game's rules has made the old demo replay differently.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
demo=$(realpath -m "${1:-$root/data/Demos/castles.dmo}")
build="$root/build"
"$root/scripts/setup.sh"
[ -f "$build/CMakeCache.txt" ] || cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" -j "$(nproc)" --target dunmor-demo dunmor-xrun assets levels
cd "$build/stage/bin"
"$build/tools/dunmor-xrun" ./dunmor-demo record "$demo" --auto | tail -n 1
