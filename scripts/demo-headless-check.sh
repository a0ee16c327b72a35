#!/usr/bin/env bash
# Runs the built demo with no display, as CI does, and checks that it ends with every screen written as a PNG, no
# screen showing a failure or no data (the demo fails then, naming the screen) and no error heard by its hooks.
#
#   bash scripts/demo-headless-check.sh [BUILD_DIR]     (default build/demo; its vesk_demo target must be built)
set -euo pipefail
cd "$(dirname "$0")/.."
build="${1:-build/demo}"
[[ "$build" = /* ]] || build="$(pwd)/$build"
demo="$build/bin/vesk_demo"
[ -x "$demo" ] || { echo "demo-headless-check: no demo program at $demo" >&2; exit 1; }

out="$(mktemp -d)"
trap 'rm -rf "$out"' EXIT
# No --png: the demo must notice by itself that there is no display. The time limit only turns a hang into a failure.
(cd "$out" && env -u DISPLAY -u WAYLAND_DISPLAY timeout 600 "$demo") >"$out/log" 2>&1 || {
  status=$?
  cat "$out/log" >&2
  echo "demo-headless-check: the demo failed (status $status)" >&2
  grep '^vesk_demo: ' "$out/log" >&2 || true
  exit 1
}

written=("$out"/demo-screens/*.png)
if [ ! -s "$out/demo-screens/home.png" ] || [ ${#written[@]} -lt 2 ]; then
  cat "$out/log" >&2
  echo "demo-headless-check: the demo ended without writing its screens" >&2
  exit 1
fi
# Every path the demo printed is a picture it wrote.
while read -r path; do
  [ -s "$path" ] || { echo "demo-headless-check: printed $path but did not write it" >&2; exit 1; }
done < <(grep "^$out/demo-screens/.*\.png\$" "$out/log" || true)
# An error the hooks heard outside any screen (while the kit starts, say) is a failure too.
if grep -E '^(error logger|error): ' "$out/log" >&2; then
  echo "demo-headless-check: the demo's error logger or error notifier heard the errors above" >&2
  exit 1
fi
echo "demo-headless-check: ${#written[@]} screens written without a display, each with its data and no error heard"
