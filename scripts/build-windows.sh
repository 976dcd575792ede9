#!/usr/bin/env bash
# Cross-builds the game, dunmor-demo and dunmor-bench for 64-bit Windows with Debian's mingw-w64, and the
# unit tests to run under Wine, then writes dist/dunmor-<version>-windows-x64.zip: bin\dunmor.exe,
# bin\dunmor-demo.exe, bin\dunmor-bench.exe, Levels, Models, Textures, Demos\castles.dmo and README.txt, and
# the installer of the same files, dist/dunmor-<version>-windows-x64-setup.exe. The models and textures
# come from the asset generator of a Linux build: the one DUNMOR_HOST_ASSETGEN names, or one built here in
# <build-dir>/host.
# Usage: scripts/build-windows.sh [build-dir] [extra cmake options...]   (build-dir: build-windows)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
dir=${1:-"$root/build-windows"}
shift || true
"$root/scripts/setup.sh" windows

configure() {
  local log
  if ! log=$(cmake "$@" 2>&1); then
    echo "$log"
    exit 1
  fi
}

assetgen=${DUNMOR_HOST_ASSETGEN:-}
if [ -z "$assetgen" ]; then
  configure -S "$root" -B "$dir/host" -DCMAKE_BUILD_TYPE=Release -DDUNMOR_TESTS=OFF -DDUNMOR_BENCHMARKS=OFF
  cmake --build "$dir/host" --target dunmor-assetgen -j "$(nproc)"
  assetgen="$dir/host/tools/dunmor-assetgen"
fi
configure -S "$root" -B "$dir" -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-w64-x86_64.cmake" \
  -DCMAKE_BUILD_TYPE=Release -DDUNMOR_WERROR=ON -DDUNMOR_HOST_ASSETGEN="$assetgen" -DDUNMOR_DIST_DIR="$root/dist" \
  -DDUNMOR_REVISION="$("$root/scripts/revision.sh")" "$@"
cmake --build "$dir" -j "$(nproc)"
cmake --build "$dir" --target installer
# The zip's and the installer's paths, wherever DUNMOR_DIST_DIR put them.
dist=$(sed -n 's/^DUNMOR_DIST_DIR:PATH=//p' "$dir/CMakeCache.txt")
ls -l "$dist"/dunmor-*-windows-x64.zip "$dist"/dunmor-*-windows-x64-setup.exe
