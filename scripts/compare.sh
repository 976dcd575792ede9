#!/usr/bin/env bash
# Compares two revisions of the game on the shipped demo: how fast each replays it, and which frames differ.
#
#   scripts/compare.sh REV_A REV_B [timedemo options...]      e.g. scripts/compare.sh 9f83286 HEAD --mode 4 --culling on
#
# Builds the game targets of each revision (Release, no tests) in build/compare/<commit> (COMPARE_DIR),
# replays the demo with each in alternating order (A B B A A B ..., COMPARE_RUNS times each, default 5) on one
# virtual display, and prints each side's median and p95 frame time (the median over its runs of each run's
# figure) and the ratio of the medians B/A with a 95 % interval (COMPARE_CONFIDENCE: 95, 99 or 99.9). Each
# run is paired with its neighbour of the other side (A1 B1, B2 A2, ...), so that a slow stretch of a shared
# machine falls on both; the interval is a t interval on the logarithms of the pairs' ratios. Then it replays
# once more with each side writing the hash of every frame, and for the frames that differ (at most
# COMPARE_PICTURES, default 100, spread over them) saves both pictures and prints how many pixels differ and
# where; the pictures and maps of the differences stay in build/compare/pictures.
#
# Both sides replay with the replay tool and support libraries of this checkout (tools/demo and support/ are
# copied over each revision's own), so that both are timed and hashed the same way and only the game differs.
# The virtual display and the picture comparison come from the build in COMPARE_TOOLS (default build/), which
# is configured and built for them only when they are missing there.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
work=${COMPARE_DIR:-"$root/build/compare"}
runs=${COMPARE_RUNS:-5}
most_pictures=${COMPARE_PICTURES:-100}
confidence=${COMPARE_CONFIDENCE:-95}
tools=${COMPARE_TOOLS:-"$root/build"}
demo="$root/data/Demos/castles.dmo"

usage() {
  echo "usage: scripts/compare.sh REV_A REV_B [timedemo options...]" >&2
  exit 2
}

# --- the replays, run on one virtual display ------------------------------------------------------------

# timed_run SIDE_DIR ARGS...: one timed replay; prints its timing line.
timed_run() {
  local dir=$1
  shift
  local out
  if ! out=$(cd "$dir/build/stage/bin" && ./dunmor-demo timedemo "$demo" "$@" 2>&1); then
    echo "$out" >&2
    echo "compare.sh: the replay failed in $dir" >&2
    exit 1
  fi
  echo "$out" | tail -n 1
}

# field NAME LINE: the median or the p95 ("median" or "p95") of a timing line's "(median X ms, p95 Y ms)";
# the rest of the line may name medians of its own (a timing check that failed).
field() {
  local group=2
  [ "$1" = median ] && group=1
  echo "$2" | sed -n "s/^[^(]*(median \([0-9.]*\) ms, p95 \([0-9.]*\) ms).*/\\$group/p"
}

# Median of the numbers on standard input, one a line.
median() {
  sort -g | awk '{ v[NR] = $1 } END { if (NR == 0) exit 1; print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}

# The ratio B/A of the pairs' medians (lines "a b"), their geometric mean and a t interval at the confidence
# asked for: Student's t quantiles for 1 to 15 degrees of freedom, then the normal one.
ratio_interval() {
  awk -v confidence="$confidence" '
    BEGIN {
      if (confidence == "99.9") {
        quantiles = "636.619 31.599 12.924 8.610 6.869 5.959 5.408 5.041 4.781 4.587 4.437 4.318 4.221 4.140 4.073"
        normal = 3.291
      } else if (confidence == "99") {
        quantiles = "63.657 9.925 5.841 4.604 4.032 3.707 3.499 3.355 3.250 3.169 3.106 3.055 3.012 2.977 2.947"
        normal = 2.576
      } else {
        quantiles = "12.706 4.303 3.182 2.776 2.571 2.447 2.365 2.306 2.262 2.228 2.201 2.179 2.160 2.145 2.131"
        normal = 1.960
      }
      split(quantiles, t, " ")
    }
    { r = log($2 / $1); sum += r; sq += r * r; n++ }
    END {
      mean = sum / n
      sd = n > 1 ? sqrt((sq - n * mean * mean) / (n - 1)) : 0
      q = n - 1 <= 15 ? t[n - 1] : normal
      half = n > 1 ? q * sd / sqrt(n) : 0
      printf "%.3f %.3f %.3f\n", exp(mean), exp(mean - half), exp(mean + half)
    }'
}

replays() {
  local dir_a=$1 dir_b=$2 label_a=$3 label_b=$4
  shift 4
  local options=("$@")
  local medians_a=() medians_b=() p95_a=() p95_b=() pairs=()
  local order=(a b b a)
  echo "== timing: $runs replays each, in the order A B B A A B ..., options: ${options[*]:-(none)}"
  local i side line m p previous=""
  for ((i = 0; i < 2 * runs; i++)); do
    side=${order[i % 4]}
    if [ "$side" = a ]; then line=$(timed_run "$dir_a" "${options[@]}"); else line=$(timed_run "$dir_b" "${options[@]}"); fi
    m=$(field median "$line")
    p=$(field p95 "$line")
    echo "  ${side^^}: $line"
    if [ "$side" = a ]; then medians_a+=("$m"); p95_a+=("$p"); else medians_b+=("$m"); p95_b+=("$p"); fi
    # Runs 2k and 2k+1 are neighbours: one of each side.
    if ((i % 2 == 1)); then
      if [ "$side" = b ]; then pairs+=("$previous $m"); else pairs+=("$m $previous"); fi
    fi
    previous=$m
  done
  local med_a med_b
  med_a=$(printf '%s\n' "${medians_a[@]}" | median)
  med_b=$(printf '%s\n' "${medians_b[@]}" | median)
  echo "A $label_a: median $med_a ms, p95 $(printf '%s\n' "${p95_a[@]}" | median) ms"
  echo "B $label_b: median $med_b ms, p95 $(printf '%s\n' "${p95_b[@]}" | median) ms"
  local ratio low high
  read -r ratio low high < <(printf '%s\n' "${pairs[@]}" | ratio_interval)
  echo "B/A: ratio of medians $ratio, $confidence % interval $low to $high ($runs pairs of neighbouring runs);" \
    "B runs at $(awk -v r="$ratio" 'BEGIN { printf "%.2f", 1 / r }')x the speed of A"

  compare_frames "$dir_a" "$dir_b" "${options[@]}"
}

# Hashes every frame of both sides, then pictures the frames that differ and counts their pixels.
compare_frames() {
  local dir_a=$1 dir_b=$2
  shift 2
  local hashes="$work/hashes"
  rm -rf "$hashes" "$work/pictures"
  mkdir -p "$hashes"
  timed_run "$dir_a" "$@" --frame-hashes "$hashes/a.txt" >/dev/null
  timed_run "$dir_b" "$@" --frame-hashes "$hashes/b.txt" >/dev/null
  # A pass drawn on one side only counts as differing.
  join -a 1 -a 2 -e none -o 0,1.2,2.2 <(sort -k1,1 "$hashes/a.txt") <(sort -k1,1 "$hashes/b.txt") |
    awk '$2 != $3 { print $1 }' | sort -n >"$hashes/differing.txt"
  local drawn differing
  drawn=$(wc -l <"$hashes/a.txt")
  differing=$(wc -l <"$hashes/differing.txt")
  echo "== frames: A drew $drawn, B drew $(wc -l <"$hashes/b.txt"); $differing differ"
  [ "$differing" -gt 0 ] || return 0

  local chosen
  chosen=$(awk -v n="$differing" -v most="$most_pictures" '
    { pass[NR] = $1 }
    END { k = n < most ? n : most; for (i = 0; i < k; i++) printf "%s%d", (i ? "," : ""), pass[int(i * n / k) + 1] }' \
    "$hashes/differing.txt")
  timed_run "$dir_a" "$@" --pictures "$work/pictures/a" --pictures-at "$chosen" >/dev/null
  timed_run "$dir_b" "$@" --pictures "$work/pictures/b" --pictures-at "$chosen" >/dev/null
  mkdir -p "$work/pictures/maps"
  local name result most=0 most_pass="" compared=0 pass pixels
  for name in $(cd "$work/pictures/a" && ls); do
    result=$("$tools/tools/dunmor-picture-diff" "$work/pictures/a/$name" "$work/pictures/b/$name" \
      "$work/pictures/maps/$name" || true)
    pass=$((10#$(echo "$name" | tr -dc 0-9)))
    echo "  pass $pass: $result"
    pixels=$(echo "$result" | awk '/pixels differ/ { print $1 }')
    compared=$((compared + 1))
    if [ -n "$pixels" ] && [ "$pixels" -gt "$most" ]; then most=$pixels; most_pass=$pass; fi
  done
  echo "$compared of the $differing differing frames compared; most pixels differing in one frame: $most" \
    "${most_pass:+(pass $most_pass)}; pictures and maps in $work/pictures"
}

if [ "${1:-}" = --replays ]; then
  shift
  replays "$@"
  exit 0
fi

# --- building both sides ----------------------------------------------------------------------------------

[ $# -ge 2 ] || usage
case "$confidence" in 95 | 99 | 99.9) ;; *) echo "compare.sh: COMPARE_CONFIDENCE is 95, 99 or 99.9" >&2; exit 2 ;; esac
[[ "$runs" =~ ^[1-9][0-9]*$ ]] || { echo "compare.sh: COMPARE_RUNS is a whole number from 1" >&2; exit 2; }
rev_a=$1
rev_b=$2
shift 2
commit_a=$(git -C "$root" rev-parse --verify --quiet "$rev_a^{commit}") || { echo "compare.sh: no revision $rev_a" >&2; exit 2; }
commit_b=$(git -C "$root" rev-parse --verify --quiet "$rev_b^{commit}") || { echo "compare.sh: no revision $rev_b" >&2; exit 2; }

"$root/scripts/setup.sh" play

# quietly COMMAND...: runs it, and shows its output only when it fails.
quietly() {
  local log
  if ! log=$("$@" 2>&1); then
    echo "$log" >&2
    echo "compare.sh: failed: $*" >&2
    exit 1
  fi
}

# This checkout's own tools: the virtual display and the picture comparison.
if [ ! -x "$tools/tools/dunmor-xrun" ] || [ ! -x "$tools/tools/dunmor-picture-diff" ]; then
  configure=(cmake -S "$root" -B "$tools")
  [ -f "$tools/CMakeCache.txt" ] ||
    configure+=(-DCMAKE_BUILD_TYPE=Release -DDUNMOR_TESTS=OFF -DDUNMOR_BENCHMARKS=OFF -DDUNMOR_WERROR=OFF)
  quietly "${configure[@]}"
  quietly cmake --build "$tools" -j "$(nproc)" --target dunmor-xrun dunmor-picture-diff
fi

# build_side COMMIT: the revision's files with this checkout's replay tool, built into build/compare/<commit>.
build_side() {
  local commit=$1
  local dir="$work/${commit:0:12}"
  if [ "$(cat "$dir/revision" 2>/dev/null)" != "$commit" ]; then
    rm -rf "$dir"
    mkdir -p "$dir/src"
    git -C "$root" archive "$commit" | tar -x -C "$dir/src"
    echo "$commit" >"$dir/revision"
  fi
  # Copied with their times, so that a second comparison rebuilds only what changed since the first.
  rm -rf "$dir/src/tools/demo" "$dir/src/support"
  cp -a "$root/tools/demo" "$dir/src/tools/demo"
  cp -a "$root/support" "$dir/src/support"
  # With the header-only libraries they link, which a revision from before them does not declare.
  cp -p "$root/cmake/HeaderLibraries.cmake" "$dir/src/cmake/HeaderLibraries.cmake"
  # The tool and the support libraries include the GL header through the platform's; a revision from
  # before it got one takes this checkout's.
  [ -f "$dir/src/src/platform/Gl.h" ] || cp -p "$root/src/platform/Gl.h" "$dir/src/src/platform/Gl.h"
  echo "* Building ${commit:0:12} into $dir" >&2
  quietly cmake -S "$dir/src" -B "$dir/build" -DCMAKE_BUILD_TYPE=Release -DDUNMOR_TESTS=OFF -DDUNMOR_BENCHMARKS=OFF \
    -DDUNMOR_WERROR=OFF
  quietly cmake --build "$dir/build" -j "$(nproc)" --target dunmor-demo
  echo "$dir"
}

dir_a=$(build_side "$commit_a")
dir_b=$(build_side "$commit_b")
exec "$tools/tools/dunmor-xrun" "$0" --replays "$dir_a" "$dir_b" "$rev_a (${commit_a:0:7})" \
  "$rev_b (${commit_b:0:7})" "$@"
