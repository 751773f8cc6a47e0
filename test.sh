#!/bin/sh
# Builds everything (tests and benchmarks) and runs every test.
# MJ_SANITIZE=1 builds in build-asan with AddressSanitizer and UndefinedBehaviorSanitizer.
set -e
ROOT=$(cd "$(dirname "$0")" && pwd)
if [ "${MJ_SANITIZE:-0}" = 1 ]; then
  BUILD=${MJ_BUILD_DIR:-$ROOT/build-asan}
  "$ROOT/scripts/build.sh" "$BUILD" -DMJ_SANITIZE=ON -DMJ_BUILD_BENCH=OFF
  export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=0:abort_on_error=1}
  export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
else
  BUILD=${MJ_BUILD_DIR:-$ROOT/build}
  "$ROOT/scripts/build.sh" "$BUILD"
fi
cd "$BUILD"
ctest --output-on-failure -j"$(nproc)" "$@"
