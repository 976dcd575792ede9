#!/usr/bin/env bash
# Installs what is missing, builds, stages the data and starts the game.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/setup.sh"
"$root/scripts/build.sh" "$root/build"
cd "$root/build/stage/bin"
if [ -n "${DISPLAY:-}" ] && xdpyinfo >/dev/null 2>&1; then
  exec ./dunmor
fi
echo "No X display found: running the game on a virtual display (Xvfb); nothing will be visible."
exec "$root/build/tools/dunmor-xrun" ./dunmor
