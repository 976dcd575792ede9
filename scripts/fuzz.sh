#!/usr/bin/env bash
# Builds the libFuzzer targets with clang (build-fuzz/) and runs each reader's target for a fixed time,
# as many at once as there are cores:
#   scripts/fuzz.sh [seconds per target, default 600] [target ...]   (targets: tga md2 level demo result)
# Seeds: the models and textures the build generates (build/stage, generated here when missing), the
# committed levels and fuzz/seeds/level, the shipped demos, the result files of fuzz/seeds/result, and the
# regression inputs of fuzz/regressions/<target> (without that folder's manifest, expected.txt, which is no
# input).
# The targets link the readers alone; one that links GL, the window library or SDL fails the run.
# What a run learns stays in build-fuzz/corpus/<target>, so later runs go on from there. A crash, hang,
# out-of-bounds access, undefined behaviour or broken reader promise stops the run with a non-zero status
# and leaves its input in build-fuzz/artifacts/<target>/; once the reader is mended, the input belongs in
# fuzz/regressions/<target>/ with its outcome in that folder's expected.txt; the unit tests replay both.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
seconds=${1:-600}
shift || true
targets=("$@")
[ ${#targets[@]} -eq 0 ] && targets=(tga md2 level demo result)
build="$root/build-fuzz"
stage="$root/build/stage"

"$root/scripts/setup.sh" test

if [ ! -f "$stage/Models/tt1.md2" ] || [ ! -f "$stage/Textures/tt1.tga" ]; then
  echo "== generating the models and textures for the seed corpora"
  cmake -S "$root" -B "$root/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DDUNMOR_WERROR=ON >/dev/null
  cmake --build "$root/build" -j "$(nproc)" --target assets
fi

echo "== fuzz build (clang, libFuzzer, AddressSanitizer, UndefinedBehaviorSanitizer)"
CXX=clang++ "$root/scripts/build.sh" "$build" -DDUNMOR_FUZZ=ON -DDUNMOR_TESTS=OFF -DDUNMOR_BENCHMARKS=OFF

for target in tga md2 level demo result; do
  if ldd "$build/fuzz/fuzz-$target" | grep -E 'lib(GL|GLU|OpenGL|glfw|SDL2)[.-]'; then
    echo "fuzz-$target links GL, the window library or SDL: the readers must build without them"
    exit 1
  fi
done

seed_files() {
  case "$1" in
    tga) echo "$stage"/Textures/*.tga ;;
    md2) echo "$stage"/Models/*.md2 ;;
    level) echo "$root"/data/Levels/*.txt "$root"/fuzz/seeds/level/* ;;
    demo) echo "$root"/data/Demos/*.dmo ;;
    result) echo "$root"/fuzz/seeds/result/* ;;
  esac
}

# Every kept regression input; the folder's manifest and hidden files are left out.
regression_files() {
  find "$root/fuzz/regressions/$1" -maxdepth 1 -type f ! -name expected.txt ! -name '.*'
}

export ASAN_OPTIONS="detect_leaks=1:abort_on_error=0"

# Readies a target's folders and runs it for the set time; its output goes to build-fuzz/fuzz-<target>.log.
fuzz_target() {
  local target=$1
  local seeds="$build/seeds/$target" corpus="$build/corpus/$target"
  local artifacts="$build/artifacts/$target" regressions="$build/regressions/$target"
  rm -rf "$seeds" "$regressions"
  mkdir -p "$seeds" "$corpus" "$artifacts" "$regressions"
  # shellcheck disable=SC2046
  cp $(seed_files "$target") "$seeds/"
  # shellcheck disable=SC2046
  cp $(regression_files "$target") "$regressions/"
  local options=(-max_total_time="$seconds" -timeout=10 -rss_limit_mb=4096 -print_final_stats=1
                 -artifact_prefix="$artifacts/")
  # Inputs beyond 64 KiB make no new paths in these readers, only slower runs; larger seeds are cut.
  [ "$target" != level ] && options+=(-max_len=65536)
  [ "$target" = level ] && options+=(-dict="$root/fuzz/level.dict")
  "$build/fuzz/fuzz-$target" "${options[@]}" "$corpus" "$seeds" "$regressions" >"$build/fuzz-$target.log" 2>&1
}

# Prints how a finished target went; fails for a target that found something.
report_target() {
  local target=$1 status=$2 log="$build/fuzz-$1.log"
  if [ "$status" -ne 0 ]; then
    tail -n 60 "$log"
    echo "fuzz-$target failed: its input is in $build/artifacts/$target (full log: $log)"
    return 1
  fi
  echo "== fuzz-$target:"
  grep -E '^#[0-9]+[[:space:]]+DONE|^stat::(number_of_executed_units|average_exec_per_sec|peak_rss_mb)' "$log" || true
  echo "corpus $target: $(find "$build/corpus/$target" -type f | wc -l) inputs, $(du -sk "$build/corpus/$target" | cut -f1) KiB"
}

# Each target is one process on one core, so as many run at once as there are cores: every target still
# gets its full time, and the whole run takes a fraction of it.
parallel=$(nproc)
failed=0
for ((first = 0; first < ${#targets[@]}; first += parallel)); do
  batch=("${targets[@]:first:parallel}")
  pids=()
  for target in "${batch[@]}"; do
    echo "== fuzzing $target for $seconds s"
    fuzz_target "$target" &
    pids+=($!)
  done
  for i in "${!batch[@]}"; do
    status=0
    wait "${pids[$i]}" || status=$?
    report_target "${batch[$i]}" "$status" || failed=1
  done
  [ "$failed" -eq 0 ] || exit 1
done
