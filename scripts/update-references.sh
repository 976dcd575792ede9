#!/usr/bin/env bash
# Replaces the reference pictures of the GL tests (tests/gl/reference/*.png) that no longer match what
# the tests draw: for a change that is meant to change the frames. Look at the new pictures before
# committing them.
# Usage: scripts/update-references.sh [build-dir]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
dir=${1:-"$root/build"}
cmake --build "$dir" -j "$(nproc)" --target dunmor_gl_tests
(cd "$dir" && DUNMOR_UPDATE_REFERENCES=1 ctest -R '^gl$' --output-on-failure)
git -C "$root" status --short -- tests/gl/reference
