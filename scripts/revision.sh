#!/usr/bin/env bash
# Prints the source revision that the build records in result files: the commit of this checkout, with
# "+changes" when tracked files differ from it; "unknown" outside a git checkout of its own (a tarball).
#   scripts/revision.sh      e.g. 76dd915a1c2e or 76dd915a1c2e+changes
set -uo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
top=$(git -C "$root" rev-parse --show-toplevel 2>/dev/null) || top=
if [ "$top" != "$root" ] || ! revision=$(git -C "$root" rev-parse --short=12 HEAD 2>/dev/null); then
  echo unknown
  exit 0
fi
git -C "$root" diff --quiet HEAD -- 2>/dev/null || revision="$revision+changes"
echo "$revision"
