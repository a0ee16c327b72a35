#!/usr/bin/env bash
# The project's test command: installs what is missing, builds, and runs every test
# in a plain build, under AddressSanitizer + UndefinedBehaviorSanitizer, the threaded
# code under ThreadSanitizer, and each fuzzer briefly.
#   VESK_QUICK=1   plain build only
#   VESK_FUZZ_SECONDS=N   seconds per fuzz target (default 20)
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh

jobs=$(nproc)
configure() { # dir, extra cmake args...
  local dir=$1; shift
  cmake -S . -B "$dir" -G Ninja -DVESK_WERROR=ON "$@" >/dev/null
}
run_ctest() { # dir, extra ctest args...
  local dir=$1; shift
  ctest --test-dir "$dir" -j "$jobs" --output-on-failure --timeout 300 "$@"
}

echo "== plain build"
configure build/ci
cmake --build build/ci -j "$jobs"
# The plain suite runs under a virtual X server so the on-screen window test runs too.
if command -v xvfb-run >/dev/null && [ -z "${DISPLAY:-}" ]; then
  xvfb-run -a -s "-screen 0 1280x1024x24" ctest --test-dir build/ci -j "$jobs" --output-on-failure --timeout 300
else
  run_ctest build/ci
fi
[ "${VESK_QUICK:-0}" = 1 ] && exit 0

echo "== AddressSanitizer + UndefinedBehaviorSanitizer"
configure build/asan -DVESK_SANITIZE=ON -DVESK_BENCH=OFF -DVESK_DEMO=OFF -DCMAKE_BUILD_TYPE=Debug
cmake --build build/asan -j "$jobs"
ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 run_ctest build/asan

echo "== ThreadSanitizer (runtime, reactive, HTTP, core)"
configure build/tsan -DVESK_TSAN=ON -DVESK_BENCH=OFF -DVESK_DEMO=OFF -DCMAKE_BUILD_TYPE=Debug
tsan_targets=()
for t in test_platform_runtime test_platform_reactive test_platform_foundation test_VeskSDK_core; do
  ninja -C build/tsan -t targets all 2>/dev/null | grep -q "^$t:" && tsan_targets+=("$t")
done
cmake --build build/tsan -j "$jobs" --target "${tsan_targets[@]}"
TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1" \
  run_ctest build/tsan -L 'platform/runtime|platform/reactive|platform/foundation|VeskSDK/core'

if ls fuzz/*_fuzz.cpp >/dev/null 2>&1; then
  echo "== fuzzers"
  CC=clang CXX=clang++ configure build/fuzz -DVESK_FUZZ=ON -DVESK_BENCH=OFF -DVESK_DEMO=OFF \
    -DVESK_WERROR=OFF -DCMAKE_BUILD_TYPE=RelWithDebInfo
  cmake --build build/fuzz -j "$jobs" --target fuzzers
  for f in fuzz/*_fuzz.cpp; do
    name=$(basename "$f" .cpp)
    corpus=fuzz/corpus/$name
    mkdir -p "build/fuzz/corpus/$name"
    args=("build/fuzz/corpus/$name")
    [ -d "$corpus" ] && args+=("$corpus")
    echo "-- $name"
    "build/fuzz/fuzz/$name" -max_total_time="${VESK_FUZZ_SECONDS:-20}" -rss_limit_mb=2048 -print_final_stats=0 \
      "${args[@]}" 2>&1 | tail -n 3
    test "${PIPESTATUS[0]}" -eq 0
  done
fi
echo "== all green"
