#!/usr/bin/env bash
# Installs what is missing, then builds and runs every test: once plain, once under
# AddressSanitizer (with LeakSanitizer) and UndefinedBehaviorSanitizer, and fuzzes each reader of
# outside data for a short fixed time (FUZZ_SECONDS per target, default 25).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
jobs=$(nproc)
fuzz_seconds=${FUZZ_SECONDS:-25}
"$root/scripts/setup.sh" test

phase_start=$SECONDS
phase_done() {
  echo "== $1 took $((SECONDS - phase_start)) s"
  phase_start=$SECONDS
}

echo "== plain build and tests"
"$root/scripts/build.sh" "$root/build"
(cd "$root/build" && ctest --output-on-failure -j "$jobs")
phase_done "plain build and tests"

echo "== sanitized build and tests"
"$root/scripts/build.sh" "$root/build-sanitize" -DDUNMOR_SANITIZE=ON -DDUNMOR_BENCHMARKS=OFF
(
  export ASAN_OPTIONS="detect_leaks=1:abort_on_error=0:strict_string_checks=1"
  export LSAN_OPTIONS="suppressions=$root/tests/sanitizers/lsan.supp:print_suppressions=0"
  export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
  cd "$root/build-sanitize" && ctest --output-on-failure -j "$jobs"
)
phase_done "sanitized build and tests"

echo "== fuzz build and $fuzz_seconds s per reader"
"$root/scripts/fuzz.sh" "$fuzz_seconds"
phase_done "fuzzing"
echo "== all tests passed in $SECONDS s"
