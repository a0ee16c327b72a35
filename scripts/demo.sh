#!/usr/bin/env bash
# Builds and runs the demo host app against the in-process sample back end.
# Opens a window when a display exists; otherwise renders every screen to PNG files.
#   VESK_BUILD_DIR=DIR   build in DIR (default build/demo); an already configured tree keeps its settings (one
#                        configured with -DVESK_DEMO_FROM_TREE=TREE builds the demo alone over TREE's kit, as CI does)
#   VESK_JOBS=N          parallel jobs (default: the number of cores)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bash "$root/scripts/setup.sh"
dir=${VESK_BUILD_DIR:-$root/build/demo}
jobs=${VESK_JOBS:-$(nproc)}
# The demo build takes category icons and brand logos from the sample back end, a setting of the tree (its one file
# of picture addresses is compiled with them): give it a tree of its own, not one whose tests are run.
cmake -S "$root" -B "$dir" -G Ninja -DVESK_DEMO_MEDIA=ON >/dev/null
cmake --build "$dir" -j "$jobs" --target vesk_demo
exec "$dir/bin/vesk_demo" "$@"
