#!/usr/bin/env bash
# Runs the render-mode bench and the shipped demo's timed replays on every OpenGL implementation of the tests'
# table, keeps each one's results in bench/results/<implementation>/ and writes the tables made from them
# into docs/performance.md and README.md (dunmor-bench rank).
#
# Usage: scripts/bench-implementations.sh [ROW...]     the rows named (default: every row), measured again
#        scripts/bench-implementations.sh --tables      only the tables, made again from the kept results
#
# Each run goes through dunmor-gl-run, which starts what the row needs on a display of its own and checks
# the row's renderer first. The bench makes the standard run and the scaling run's point with 200 extra
# monsters (a row too slow for the long runs, softpipe, a short form of both); the demo is replayed whole in
# each of the four modes with culling on (softpipe: its first SLOW_PASSES). A Wine row runs the Windows
# build, which is cross-built for it; its bench runs only where that build has one. What the runs wrote in
# full is in build/bench-implementations/<row>/; kept are results.json and the replays' files without the
# times of every frame (dunmor-bench trim), and results.md. The load average before and after each run goes
# to the terminal and to build/bench-implementations/log.txt: the machine may be shared.
set -euo pipefail
shopt -s nullglob
root=$(cd "$(dirname "$0")/.." && pwd)
build="$root/build"
windows="$build/windows"
raw="$build/bench-implementations"
kept="$root/bench/results"
demo_file="$root/data/Demos/castles.dmo"
slow_passes=${SLOW_PASSES:-600}

tables_only=false
rows=()
for argument in "$@"; do
  case "$argument" in
    --tables) tables_only=true ;;
    -*) echo "bench-implementations.sh: unknown option $argument" >&2; exit 2 ;;
    *) rows+=("$argument") ;;
  esac
done

if ! $tables_only; then
  "$root/scripts/setup.sh" test
fi
"$root/scripts/build.sh" "$build"
gl_run="$build/tests/dunmor-gl-run"
bench="$build/stage/bin/dunmor-bench"

# The table's rows in its order: name, system, and "short" for the slow ones.
declare -A system short
order=()
while read -r name row_system row_short; do
  order+=("$name")
  system[$name]=$row_system
  short[$name]=${row_short:-}
done < <("$gl_run" --list)
if [ ${#rows[@]} -eq 0 ]; then
  rows=("${order[@]}")
fi
for row in "${rows[@]}"; do
  if [ -z "${system[$row]:-}" ]; then
    echo "bench-implementations.sh: $row is no row of the table (${order[*]})" >&2
    exit 2
  fi
done

load() { cut -d ' ' -f 1-3 /proc/loadavg; }

# Runs one command on a row, timed, with the load around it in the log. A run that fails is noted and the
# others go on: a bench whose timing checks failed still writes its results, marked as not to be trusted.
failed=()
measure() {
  local row=$1 what=$2
  shift 2
  local before started status=0
  before=$(load)
  started=$(date +%s)
  "$gl_run" "$row" -- "$@" || status=$?
  echo "$row $what: status $status, $(( $(date +%s) - started )) s, ending $(date -u +%H:%M:%S) UTC," \
       "load average $before before, $(load) after" | tee -a "$raw/log.txt"
  if [ $status -ne 0 ]; then
    failed+=("$row $what (status $status)")
  fi
}

# The row's bench and demo tool: the Windows build's on a Wine row.
bench_program() {
  if [ "${system[$1]}" = wine ]; then echo "$windows/stage/bin/dunmor-bench.exe"; else echo "$bench"; fi
}
demo_program() {
  if [ "${system[$1]}" = wine ]; then echo "$windows/stage/bin/dunmor-demo.exe"; else echo "$build/stage/bin/dunmor-demo"; fi
}

measure_row() {
  local row=$1 out="$raw/$1" program
  rm -rf "$out"
  mkdir -p "$out"
  local bench_short=() demo_short=()
  if [ -n "${short[$row]}" ]; then
    bench_short=(--frames 10 --warmup 2 --passes 60 --rounds 1)
    demo_short=(--passes "$slow_passes")
  fi
  program=$(bench_program "$row")
  if [ -f "$program" ]; then
    measure "$row" bench "$program" --scaling 200 "${bench_short[@]}" --out "$out"
  else
    echo "$row: this build has no bench for it (${program#"$root/"}): replays only" | tee -a "$raw/log.txt"
  fi
  program=$(demo_program "$row")
  for mode in 1 2 3 4; do
    measure "$row" "timedemo mode $mode" "$program" timedemo "$demo_file" --mode "$mode" --culling on \
      "${demo_short[@]}" --results "$out/timedemo-mode-$mode.json"
  done
}

# The row's kept results replaced by this run's when every run of it wrote its file; else they stay as
# they were (a run that could not start, or whose server went away, writes none), and the rest is not mixed
# in with them.
keep_row() {
  local row=$1 out="$raw/$1" expected=() missing=()
  if [ -f "$(bench_program "$row")" ]; then
    expected+=("$out/results.json")
  fi
  for mode in 1 2 3 4; do
    expected+=("$out/timedemo-mode-$mode.json")
  done
  for file in "${expected[@]}"; do
    [ -f "$file" ] || missing+=("$(basename "$file")")
  done
  if [ ${#missing[@]} -gt 0 ]; then
    echo "$row: no ${missing[*]} written; bench/results/$row stays as it was" | tee -a "$raw/log.txt"
    failed+=("$row: results not kept")
    return
  fi
  rm -rf "${kept:?}/$row"
  mkdir -p "$kept/$row"
  if [ -f "$out/results.json" ]; then
    "$bench" trim "$out/results.json" "$kept/$row/results.json"
    cp "$out/results.md" "$kept/$row/results.md"
  fi
  for replay in "$out"/timedemo-mode-*.json; do
    "$bench" trim "$replay" "$kept/$row/$(basename "$replay")"
  done
}

if ! $tables_only; then
  mkdir -p "$raw"
  for row in "${rows[@]}"; do
    if [ "${system[$row]}" = wine ]; then
      # The Windows build of the same sources, as the tests make it (windows.build), once for all Wine rows.
      DUNMOR_HOST_ASSETGEN="$build/tools/dunmor-assetgen" "$root/scripts/build-windows.sh" "$windows" \
        -DDUNMOR_DIST_DIR="$windows/dist" > "$raw/build-windows.log" 2>&1 || { cat "$raw/build-windows.log"; exit 1; }
      break
    fi
  done
  for row in "${rows[@]}"; do
    measure_row "$row"
    keep_row "$row"
  done
fi

folders=()
for row in "${order[@]}"; do
  if [ -d "$kept/$row" ]; then
    folders+=("$kept/$row")
  fi
done
"$bench" rank "${folders[@]}" --update "$root/docs/performance.md" --update "$root/README.md" > /dev/null
echo "Tables made from ${folders[*]#"$root/"} into docs/performance.md and README.md"
if [ ${#failed[@]} -gt 0 ]; then
  printf 'Failed: %s\n' "${failed[@]}" >&2
  exit 1
fi
