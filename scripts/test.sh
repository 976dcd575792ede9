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

# True when every test of the last ctest run in this folder that failed shows the leak checker's own crash
# in its output (Testing/Temporary/LastTest.log holds each test's output between "Testing: NAME" and its
# end time).
only_checker_crashes() {
  local failed=Testing/Temporary/LastTestsFailed.log
  [ -s "$failed" ] || return 1
  local name
  while IFS=: read -r _ name; do
    awk -v name="$name" '
      index($0, "Testing: " name) && $0 ~ ("Testing: " name "$") { inside = 1 }
      inside && /LeakSanitizer has encountered a fatal error/ { crashed = 1 }
      inside && index($0, "\"" name "\" end time") { inside = 0 }
      END { exit crashed ? 0 : 1 }' Testing/Temporary/LastTest.log || return 1
  done < "$failed"
}

echo "== sanitized build and tests"
"$root/scripts/build.sh" "$root/build-sanitize" -DDUNMOR_SANITIZE=ON -DDUNMOR_BENCHMARKS=OFF
(
  export ASAN_OPTIONS="detect_leaks=1:abort_on_error=0:strict_string_checks=1"
  export LSAN_OPTIONS="suppressions=$root/tests/sanitizers/lsan.supp:print_suppressions=0"
  export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
  cd "$root/build-sanitize"
  ctest --output-on-failure -j "$jobs" && exit 0
  # The leak checker of this system's GCC sometimes stops with "LeakSanitizer has encountered a fatal error"
  # (its tracer reads a stale thread-local block of the GL driver's, seen in the bench's runs on a machine
  # with every core busy): that is no verdict on the program. Only when every failed test ended that way
  # are those tests run once more; a test that failed in any other way fails the run.
  only_checker_crashes || exit 1
  echo "== the leak checker itself crashed in: $(cut -d: -f2 Testing/Temporary/LastTestsFailed.log | tr '\n' ' ')- running them again"
  ctest --output-on-failure --rerun-failed
)
phase_done "sanitized build and tests"

echo "== fuzz build and $fuzz_seconds s per reader"
"$root/scripts/fuzz.sh" "$fuzz_seconds"
phase_done "fuzzing"
echo "== all tests passed in $SECONDS s"
