#!/bin/sh
# scripts/build.sh <build-dir> [extra cmake args]: configures and builds everything.
set -e
ROOT=$(cd "$(dirname "$0")/.." && pwd)
BUILD=${1:-$ROOT/build}
shift || true
"$ROOT/scripts/deps.sh"
cmake -S "$ROOT" -B "$BUILD" "$@" >/dev/null
cmake --build "$BUILD" -j"$(nproc)"
