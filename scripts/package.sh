#!/usr/bin/env bash
# Makes the Debian packages as Debian builds them, from a source package of what the checkout holds:
#   dunmor_<version>.dsc, dunmor_<version>.tar.xz   the source package (dpkg-source --build)
#   dunmor_<version>_<arch>.deb                     the game and its tools (dpkg-buildpackage -us -uc -b)
#   dunmor-data_<version>_all.deb                   their data: levels, demo, and the models and textures the
#                                                   asset generator makes during the build
#   dunmor-dbgsym_<version>_<arch>.deb              the binaries' debug symbols, which dh_strip splits off
#   dunmor_<version>_<arch>.buildinfo, .build       what the build was made with, and its log
# all written to dist/, and prints their paths, one a line, the binary packages last. It first installs what
# is missing (scripts/setup.sh package); a build dependency that is still missing is named by
# dpkg-checkbuilddeps, and the script stops with status 1.
#   PACKAGE_DIST=DIR  writes into DIR instead of dist/
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/setup.sh" package
dist=${PACKAGE_DIST:-"$root/dist"}
version=$(dpkg-parsechangelog -l "$root/debian/changelog" -S Version)
if ! git -C "$root" rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  echo "package.sh: $root is no git checkout; an unpacked source package builds with dpkg-buildpackage -us -uc -b" >&2
  exit 1
fi

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
source="$scratch/dunmor-$version"

# The checkout's files that git knows of, committed or new, as the working tree has them; what git ignores
# (the build folders, dist/) stays out. Like a fresh clone, with the changes not committed yet.
copy_checkout() {
  mkdir -p "$source"
  (
    cd "$root"
    git ls-files -z --cached --others --exclude-standard --deduplicate |
      while IFS= read -r -d '' file; do
        if [ -e "$file" ] || [ -L "$file" ]; then printf '%s\0' "$file"; fi
      done |
      xargs -0 --no-run-if-empty cp -a --parents -t "$source" --
  )
}

# Runs a step with its output into the log; a step that fails shows the end of it.
log=$scratch/build.log
step() {
  if ! "$@" >>"$log" 2>&1; then
    tail -n 30 "$log"
    echo "package.sh: '$*' failed (the whole log: $dist/$(basename "$build_log"))" >&2
    mkdir -p "$dist"
    cp "$log" "$dist/$(basename "$build_log")"
    exit 1
  fi
}

arch=$(dpkg-architecture -qDEB_HOST_ARCH)
build_log=$scratch/dunmor_${version}_$arch.build
copy_checkout
(cd "$scratch" && step dpkg-source --build "dunmor-$version")
# As many jobs as cores, unless DEB_BUILD_OPTIONS asks for a number.
jobs=(-J"$(nproc)")
[[ " ${DEB_BUILD_OPTIONS:-} " == *" parallel="* ]] && jobs=()
(cd "$source" && step dpkg-buildpackage -us -uc -b "${jobs[@]}")
mv "$log" "$build_log"

mkdir -p "$dist"
shopt -s nullglob
for file in "$scratch"/*.dsc "$scratch"/*.tar.xz "$scratch"/*.buildinfo "$build_log" "$scratch"/*.deb; do
  mv -f "$file" "$dist/"
  echo "$dist/$(basename "$file")"
done
