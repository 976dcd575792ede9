#!/usr/bin/env bash
# Builds the game, its tools, tests and benchmarks, and stages the run directory build/stage.
# Usage: scripts/build.sh [build-dir] [extra cmake options...]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
dir=${1:-"$root/build"}
shift || true
cmake -S "$root" -B "$dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DDUNMOR_WERROR=ON "$@" >/dev/null
cmake --build "$dir" -j "$(nproc)"
