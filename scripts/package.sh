#!/usr/bin/env bash
# Makes the Debian package dist/dunmor_<version>_amd64.deb and prints its path last. It installs what is
# missing (scripts/setup.sh package), builds the game, its demo tool, their data and the package's own files
# optimised into build-package/, and packs them with CPack's DEB generator, which strips the binaries and
# computes the package's dependencies from them with dpkg-shlibdeps.
#   PACKAGE_BUILD=DIR  packs the binaries and data of a build folder built already (the tests' one) instead:
#                      only the package's own files (icons, manual, changelog) are made there
#   PACKAGE_DIST=DIR   writes the package into DIR instead of dist/
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/setup.sh" package
build=${PACKAGE_BUILD:-"$root/build-package"}
dist=${PACKAGE_DIST:-"$root/dist"}

# Debian's hardening flags, as its own packages are built with, at the optimisation of a release and without
# debug information (which the package would strip); no tests, no benchmarks.
configure_release() {
  local log
  export DEB_CXXFLAGS_MAINT_STRIP="-g -O2"
  if ! log=$(cd "$root" &&
             CXXFLAGS="$(dpkg-buildflags --get CPPFLAGS) $(dpkg-buildflags --get CXXFLAGS)" \
             LDFLAGS="$(dpkg-buildflags --get LDFLAGS)" \
             cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DDUNMOR_TESTS=OFF \
                   -DDUNMOR_BENCHMARKS=OFF -DDUNMOR_WERROR=OFF 2>&1); then
    echo "$log"
    exit 1
  fi
}

# A build folder given is left as it is: building its game again would rewrite data that runs of the game
# from it may be reading.
targets=(package-files)
if [ -z "${PACKAGE_BUILD:-}" ]; then
  configure_release
  targets+=(dunmor dunmor-demo assets)
fi
cmake --build "$build" -j "$(nproc)" --target "${targets[@]}"

# CPack stages the package's tree beside the package it writes: both go to a scratch folder first.
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
if ! log=$(cpack --config "$build/CPackConfig.cmake" -B "$scratch" 2>&1); then
  echo "$log"
  exit 1
fi
mkdir -p "$dist"
for package in "$scratch"/*.deb; do
  mv "$package" "$dist/"
  echo "$dist/$(basename "$package")"
done
