#!/usr/bin/env bash
# Installs what the game needs and is missing, builds the game and its data into build/ and starts it.
# Without a usable X display it plays the shipped demo on a virtual display instead: it saves six pictures of
# the game into build/pictures, says so, and prints the demo's timing line last.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build="$root/build"
"$root/scripts/setup.sh" play

screen=yes
if [ -z "${DISPLAY:-}" ] || ! xdpyinfo >/dev/null 2>&1; then
  screen=no
  echo "No usable X display: playing the shipped demo on a virtual display instead, with pictures in build/pictures."
fi

# Only what is played is built: no tests, no benchmarks, no debug information (a quarter less to compile),
# and warnings do not stop it. A build folder that is already configured (by scripts/test.sh, say) keeps its
# settings, so that going from one script to the other does not rebuild everything.
configure=(cmake -S "$root" -B "$build")
[ -f "$build/CMakeCache.txt" ] ||
  configure+=(-DCMAKE_BUILD_TYPE=Release -DDUNMOR_TESTS=OFF -DDUNMOR_BENCHMARKS=OFF -DDUNMOR_WERROR=OFF)
if ! log=$("${configure[@]}" 2>&1); then
  echo "$log"
  exit 1
fi
targets=(dunmor assets levels)
[ $screen = yes ] || targets+=(dunmor-demo dunmor-xrun)
cmake --build "$build" -j "$(nproc)" --target "${targets[@]}"

cd "$build/stage/bin"
if [ $screen = yes ]; then
  exec ./dunmor
fi
rm -rf "$build/pictures"
exec "$build/tools/dunmor-xrun" ./dunmor-demo timedemo "$root/data/Demos/castles.dmo" --pictures "$build/pictures"
