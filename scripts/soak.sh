#!/usr/bin/env bash
# A long scripted game on its own virtual display, watching memory and GL objects:
#   scripts/soak.sh [seconds, default 300] [build directory, default build]
# Builds the soak tool, dunmor-xrun and the generated assets when they are missing, and runs
# build/tools/dunmor-soak through dunmor-xrun, which gives it a private Xvfb and stops the server after it.
# The tool prints memory and GL object counts at the start, every 10 s, after each level restart and at the
# end, and exits non-zero when they grew (see tools/soak/main.cpp for the rules). The full log is left in
# <build>/soak.log.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
seconds=${1:-300}
build=${2:-"$root/build"}

if [ ! -x "$build/tools/dunmor-soak" ] || [ ! -x "$build/tools/dunmor-xrun" ] ||
   [ ! -f "$build/stage/Models/tt1.md2" ]; then
  [ -f "$build/CMakeCache.txt" ] || cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DDUNMOR_WERROR=ON >/dev/null
  cmake --build "$build" -j "$(nproc)" --target dunmor-soak dunmor-xrun assets
fi

status=0
"$build/tools/dunmor-xrun" "$build/tools/dunmor-soak" "$build/stage" "$seconds" >"$build/soak.log" || status=$?
grep '^soak' "$build/soak.log" || true
echo "soak exit status $status (full log: $build/soak.log)"
exit "$status"
