#!/bin/sh
# Builds the library and runs the main job: the Java host loads libmjgame.so and drives it headless.
set -e
ROOT=$(cd "$(dirname "$0")" && pwd)
BUILD=${MJ_BUILD_DIR:-$ROOT/build}
"$ROOT/scripts/build.sh" "$BUILD"
exec java -Djava.library.path="$BUILD/lib" -cp "$BUILD/lib/vxhost.jar" \
  com.velmora.common.Launcher --lib "$BUILD/lib/libmjgame.so" --resources "$ROOT/Resources" "$@"
