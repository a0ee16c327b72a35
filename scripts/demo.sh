#!/usr/bin/env bash
# Builds and runs the demo host app against the in-process sample back end.
# Opens a window when a display exists; otherwise renders every screen to PNG files.
#   VESK_BUILD_DIR=DIR   build in DIR (default build/demo); an already configured tree keeps its settings
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bash "$root/scripts/setup.sh"
dir=${VESK_BUILD_DIR:-$root/build/demo}
# The demo build takes category icons and brand logos from the sample back end.
cmake -S "$root" -B "$dir" -G Ninja -DVESK_DEMO_MEDIA=ON >/dev/null
cmake --build "$dir" -j "$(nproc)" --target vesk_demo
exec "$dir/bin/vesk_demo" "$@"
