#!/usr/bin/env bash
# Builds the game, its tools, tests and benchmarks with warnings as errors, and stages the run directory
# build/stage. CMake's own output is shown when the configuration fails.
# Usage: scripts/build.sh [build-dir] [extra cmake options...]   (later options override the ones here)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
dir=${1:-"$root/build"}
shift || true
# The tests and benchmarks are named, so that a folder that scripts/play.sh configured without them gets them.
# The revision is the checkout's, for the result files.
if ! log=$(cmake -S "$root" -B "$dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DDUNMOR_WERROR=ON -DDUNMOR_TESTS=ON \
             -DDUNMOR_BENCHMARKS=ON -DDUNMOR_REVISION="$("$root/scripts/revision.sh")" "$@" 2>&1); then
  echo "$log"
  exit 1
fi
cmake --build "$dir" -j "$(nproc)"
