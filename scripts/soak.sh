#!/usr/bin/env bash
# A long scripted game on its own virtual display, watching memory and GL objects:
#   scripts/soak.sh [seconds, default 300] [build directory, default build]
# Builds the soak tool and the generated assets when they are missing, starts Xvfb, runs
# build/tools/dunmor-soak on it and stops the server again. The tool prints memory and GL object counts
# at the start, every 10 s, after each level restart and at the end, and exits non-zero when they grew
# (see tools/soak/main.cpp for the rules). The full log is left in <build>/soak.log.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
seconds=${1:-300}
build=${2:-"$root/build"}

if [ ! -x "$build/tools/dunmor-soak" ] || [ ! -f "$build/stage/Models/tt1.md2" ]; then
  [ -f "$build/CMakeCache.txt" ] || cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DDUNMOR_WERROR=ON >/dev/null
  cmake --build "$build" -j "$(nproc)" --target dunmor-soak assets
fi

tmp=$(mktemp -d)
xvfb=""
cleanup() {
  [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null && wait "$xvfb" 2>/dev/null
  rm -rf "$tmp"
}
trap cleanup EXIT
# -displayfd: the server picks a free display and writes its number once it accepts clients.
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset 3>"$tmp/display" 2>"$tmp/xvfb.log" &
xvfb=$!
for _ in $(seq 100); do
  [ -s "$tmp/display" ] && break
  sleep 0.1
done
if [ ! -s "$tmp/display" ]; then
  cat "$tmp/xvfb.log" >&2
  echo "Xvfb did not start" >&2
  exit 2
fi

status=0
DISPLAY=":$(head -n 1 "$tmp/display")" "$build/tools/dunmor-soak" "$build/stage" "$seconds" >"$build/soak.log" || status=$?
grep '^soak' "$build/soak.log" || true
echo "soak exit status $status (full log: $build/soak.log)"
exit "$status"
