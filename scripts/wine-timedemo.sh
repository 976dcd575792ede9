#!/usr/bin/env bash
# Times the shipped demo with the Linux build and with the Windows build under Wine, in alternating order
# (L W W L L W ..., WINE_TIMEDEMO_RUNS times each, default 3) on one virtual display, and prints each run's
# timing line and each side's median of the runs' medians and p95 frame times, and their ratio W/L.
#
#   scripts/wine-timedemo.sh [timedemo options...]      e.g. scripts/wine-timedemo.sh --mode 4 --culling on
#
# Takes the Linux build in build/ and the Windows build the tests make in build/windows (scripts/test.sh, or
# scripts/build-windows.sh build/windows); a Wine prefix of its own is made in a temporary folder and removed.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${WINE_TIMEDEMO_BUILD:-"$root/build"}
runs=${WINE_TIMEDEMO_RUNS:-3}
demo="$root/data/Demos/castles.dmo"
linux_bin="$build/stage/bin"
windows_bin="$build/windows/stage/bin"
wine=$(command -v wine64 || echo /usr/lib/wine/wine64)

if [ "${1:-}" != "--on-display" ]; then
  for program in "$linux_bin/dunmor-demo" "$windows_bin/dunmor-demo.exe" "$build/tools/dunmor-xrun"; do
    [ -e "$program" ] || { echo "wine-timedemo.sh: $program is missing: build it first" >&2; exit 1; }
  done
  [ -x "$wine" ] || { echo "wine-timedemo.sh: Wine is missing: install the Debian package wine64" >&2; exit 1; }
  exec "$build/tools/dunmor-xrun" "$0" --on-display "$@"
fi
shift

prefix=$(mktemp -d "${TMPDIR:-/tmp}/dunmor-wine-XXXXXX")
trap 'WINEPREFIX="$prefix" "$(dirname "$wine")/wineserver" -k 2>/dev/null || true; rm -rf "$prefix"' EXIT
export WINEPREFIX="$prefix" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
"$wine" wineboot --init >/dev/null 2>&1

# timed SIDE: one timed replay of that side; prints its timing line.
timed() {
  local out
  if [ "$1" = linux ]; then
    out=$(cd "$linux_bin" && ./dunmor-demo timedemo "$demo" "${options[@]}" 2>&1)
  else
    out=$(cd "$windows_bin" && "$wine" dunmor-demo.exe timedemo "$demo" "${options[@]}" 2>&1 | tr -d '\r')
  fi
  echo "$out" | tail -n 1
}

# field NAME: the median or the p95 ("median" or "p95") of the "(median X ms, p95 Y ms)" of the timing
# lines on standard input; the rest of a line may name medians of its own (a timing check that failed).
field() {
  local group=2
  [ "$1" = median ] && group=1
  sed -n "s/^[^(]*(median \([0-9.]*\) ms, p95 \([0-9.]*\) ms).*/\\$group/p"
}

median() {
  sort -g | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}

options=("$@")
declare -A lines=([linux]="" [windows]="")
for ((run = 0; run < runs; run++)); do
  order=(linux windows)
  ((run % 2 == 1)) && order=(windows linux)
  for side in "${order[@]}"; do
    line=$(timed "$side")
    printf '%-8s %s\n' "$side" "$line"
    lines[$side]+="$line"$'\n'
  done
done
for side in linux windows; do
  printf '%-8s median %s ms, p95 %s ms (medians over %d runs)\n' "$side" \
    "$(printf '%s' "${lines[$side]}" | field median | median)" "$(printf '%s' "${lines[$side]}" | field p95 | median)" "$runs"
done
awk -v l="$(printf '%s' "${lines[linux]}" | field median | median)" \
    -v w="$(printf '%s' "${lines[windows]}" | field median | median)" 'BEGIN { printf "ratio of medians W/L %.3f\n", w / l }'
