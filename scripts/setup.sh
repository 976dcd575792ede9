#!/usr/bin/env bash
# Installs the Debian packages that are missing:
#   scripts/setup.sh play      what building and playing the game need, and its demo on a virtual display
#   scripts/setup.sh windows   that, and what the Windows build needs: the mingw-w64 cross-compiler, ffmpeg,
#                              which makes the programs' icon out of a picture of the game, and NSIS, which
#                              makes the installer
#   scripts/setup.sh package   what playing needs, and what building the Debian packages needs: the build
#                              dependencies debian/control names (ffmpeg cuts the icons out of a picture of
#                              the game), debhelper and the compilers Debian builds with, git to list the
#                              checkout's files
#   scripts/setup.sh test      all that, and what the tests, the benchmarks and the fuzz targets need (the
#                              default): ffmpeg decodes the replays' videos, Wine runs the Windows build,
#                              lintian, desktop-file-utils and appstream judge the packages, mesa-vulkan-drivers
#                              (lavapipe, under zink) and virgl-server are OpenGL implementations the tests
#                              also run on
# As root it runs apt-get itself, otherwise through sudo. Without either it names the command to run as root
# and exits with status 1. When nothing is missing it runs neither apt-get nor sudo, so it is safe to run again.
set -euo pipefail

play_packages=(
  cmake g++ make pkg-config
  libglfw3-dev libgl-dev libglu1-mesa-dev libgl1-mesa-dri
  libsdl2-dev libpng-dev libcli11-dev nlohmann-json3-dev
  xvfb xfonts-base x11-utils
)
windows_packages=(
  g++-mingw-w64-x86-64-posix ffmpeg nsis
)
test_packages=(
  zlib1g-dev libgtest-dev libgmock-dev libbenchmark-dev
  xauth x11-apps xdotool libx11-dev
  clang libclang-rt-14-dev
  wine64 fonts-wine
  lintian desktop-file-utils appstream
  mesa-vulkan-drivers virgl-server
)
package_packages=(
  build-essential dpkg-dev debhelper git
  ffmpeg
)

case "${1:-test}" in
  play) packages=("${play_packages[@]}") ;;
  windows) packages=("${play_packages[@]}" "${windows_packages[@]}") ;;
  package) packages=("${play_packages[@]}" "${package_packages[@]}") ;;
  test) packages=("${play_packages[@]}" "${windows_packages[@]}" "${test_packages[@]}" "${package_packages[@]}") ;;
  *) echo "usage: scripts/setup.sh [play|windows|package|test]" >&2; exit 2 ;;
esac

missing=()
for package in "${packages[@]}"; do
  [[ " ${missing[*]} " == *" $package "* ]] && continue # named by two of the lists
  status=$(dpkg-query -W -f='${Status}' "$package" 2>/dev/null) || true
  [ "$status" = "install ok installed" ] || missing+=("$package")
done
[ ${#missing[@]} -eq 0 ] && exit 0

install=(apt-get install -y --no-install-recommends "${missing[@]}")
if [ "$(id -u)" -eq 0 ]; then
  as_root=()
elif command -v sudo >/dev/null; then
  # sudo resets the environment, so the setting for a quiet install goes through env.
  as_root=(sudo env DEBIAN_FRONTEND=noninteractive)
else
  echo "Packages are missing and this user can install none (not root, no sudo); as root run: ${install[*]}" >&2
  exit 1
fi

echo "* Installing missing packages: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
if ! "${as_root[@]}" "${install[@]}"; then
  "${as_root[@]}" apt-get update
  "${as_root[@]}" "${install[@]}"
fi
