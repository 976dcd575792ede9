#!/usr/bin/env bash
# Times a fresh clone to the first frame of the game, with the packages already installed: clones this
# checkout at COMMIT (default HEAD) into a temporary folder, runs the clone's scripts/play.sh on a private
# virtual display and prints the seconds from the start of play.sh until the game's window has its title,
# which the game sets in its first pass, just before drawing it, and the processor seconds spent until then
# (play.sh, everything it waited for and the game, which play.sh becomes): a shared machine stretches the
# first figure, hardly the second. Nothing is left behind.
#   scripts/first-frame.sh [COMMIT]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
commit=$(git -C "$root" rev-parse --verify "${1:-HEAD}^{commit}")
work=$(mktemp -d "${TMPDIR:-/tmp}/dunmor-first-frame-XXXXXX")
server=""
play=""
stop() {
  # play.sh runs in a session of its own, so its group holds the build or the game, whichever is running.
  [ -z "$play" ] || kill -TERM -- "-$play" 2>/dev/null || true
  [ -z "$server" ] || kill -TERM "$server" 2>/dev/null || true
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap stop EXIT

git clone -q --no-checkout "$root" "$work/dunmor"
git -C "$work/dunmor" checkout -q "$commit"

Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
server=$!
until [ -s "$work/display" ]; do
  kill -0 "$server" 2>/dev/null || { cat "$work/xvfb.log" >&2; exit 1; }
  sleep 0.1
done
export DISPLAY=":$(cat "$work/display")"

start=$EPOCHREALTIME
setsid "$work/dunmor/scripts/play.sh" >"$work/play.log" 2>&1 &
play=$!
until xwininfo -root -children 2>/dev/null | grep -q '"Dunmor:'; do
  if ! kill -0 "$play" 2>/dev/null; then
    tail -n 20 "$work/play.log" >&2
    echo "play.sh ended before the first frame" >&2
    exit 1
  fi
  sleep 0.05
done
end=$EPOCHREALTIME
# Fields 14 to 17 of the process's stat: its user and system time and those of the children it waited for.
read -r -a stat <"/proc/$play/stat"
ticks=$((stat[13] + stat[14] + stat[15] + stat[16]))
awk -v start="$start" -v end="$end" -v cpu="$ticks" -v hz="$(getconf CLK_TCK)" -v commit="${commit:0:7}" 'BEGIN {
  printf "first frame %.1f s after starting scripts/play.sh in a fresh clone of %s (%.0f processor seconds)\n",
         end - start, commit, cpu / hz }'
