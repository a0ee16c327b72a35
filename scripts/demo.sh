#!/usr/bin/env bash
# Builds and runs the demo host app against the in-process sample back end.
# Opens a window when a display exists; otherwise renders every screen to PNG files.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
cmake -S . -B build/demo -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build/demo -j "$(nproc)" --target vesk_demo
exec build/demo/demo/vesk_demo "$@"
