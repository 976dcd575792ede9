#!/usr/bin/env bash
# Installs what is missing, builds, and runs the render-mode bench on both castle levels and the shipped demo;
# prints the tables and writes frames.csv, results.md and one chart per level and for the demo to build/bench.
# Arguments go to dunmor-bench (scripts/bench.sh --help lists them), e.g. scripts/bench.sh --frames 60
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/setup.sh" test
"$root/scripts/build.sh" "$root/build"
levels=(--level 1 --level 2 --demo "$root/data/Demos/castles.dmo")
for argument in "$@"; do
  case "$argument" in --level|--level=*|--demo|--demo=*) levels=() ;; esac
done
exec "$root/build/stage/bin/dunmor-bench" "${levels[@]}" --out "$root/build/bench" "$@"
