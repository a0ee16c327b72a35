#!/usr/bin/env bash
# The project's test command: installs what is missing, builds, and runs every test in a plain build (then installs
# the kit, builds the example host against the installed package and runs it, and runs the demo headless), under
# AddressSanitizer + UndefinedBehaviorSanitizer, the threaded code under ThreadSanitizer, and each fuzzer briefly.
#   VESK_QUICK=1          plain build and its tests only
#   VESK_FUZZ_SECONDS=N   seconds per fuzz target (default 20)
#   VESK_JOBS=N           parallel jobs (default: the number of cores)
#   VESK_TEST_SEED=N      the seed of the plain stage's shuffled case order (default: a new one per test process)
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
bash scripts/setup.sh

jobs=${VESK_JOBS:-$(nproc)}
# A run that records the references passes every picture comparison: CI compares.
unset VESK_RECORD_REFERENCES
# One compiler cache for every configuration and every clone: paths are hashed relative to the clone.
export CCACHE_BASEDIR=$root CCACHE_NOHASHDIR=1 CCACHE_SLOPPINESS=include_file_mtime,include_file_ctime

# ---------------------------------------------------------------- stage timing
started=$SECONDS
stage_names=()
stage_seconds=()
stage_start=$SECONDS
stage_name=""
stage() { # name: ends the running stage (printing its time) and starts the next
  if [ -n "$stage_name" ]; then
    local took=$((SECONDS - stage_start))
    stage_names+=("$stage_name")
    stage_seconds+=("$took")
    printf '== %s: %dm%02ds\n' "$stage_name" $((took / 60)) $((took % 60))
  fi
  stage_name=$1
  stage_start=$SECONDS
  [ -n "$stage_name" ] && echo "== $stage_name"
  return 0
}
summary() {
  stage ""
  local total=$((SECONDS - started))
  echo "== stage times"
  for i in "${!stage_names[@]}"; do printf '   %-44s %4dm%02ds\n' "${stage_names[$i]}" $((stage_seconds[i] / 60)) $((stage_seconds[i] % 60)); done
  printf '   %-44s %4dm%02ds\n' "total" $((total / 60)) $((total % 60))
}

# Every configuration is a unity build: the heavy view and test headers are parsed once per batch of sources rather
# than once per file (cmake/Unity.cmake). The thread sanitizer's build keeps line tables only (-g1): its race reports
# name file and line. The plain and the address sanitizer's builds carry no debug information (-g0: a sixth and a
# quarter less compile time): a failing test names its file and line itself, and an address sanitizer report still
# names each function of its stacks (build with -g1 to see the lines).
configure() { # dir, extra cmake args...
  local dir=$1; shift
  cmake -S . -B "$dir" -G Ninja -DVESK_WERROR=ON -DCMAKE_UNITY_BUILD=ON "$@" >/dev/null
}
# clang's programs link with lld: an instrumented test program links in a third of the time the default linker takes.
clang_link=(-DCMAKE_EXE_LINKER_FLAGS=-fuse-ld=lld -DCMAKE_SHARED_LINKER_FLAGS=-fuse-ld=lld
  -DCMAKE_MODULE_LINKER_FLAGS=-fuse-ld=lld)
sanitizer_flags=(-DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG=-g1 -DCMAKE_C_FLAGS_DEBUG=-g1)
asan_flags=(-DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG=-g0 -DCMAKE_C_FLAGS_DEBUG=-g0)
# The plain build proves behaviour, not speed (the benchmarks measure an -O2 build by hand): -O1 costs a quarter less
# than -O2. The fuzzers keep -O2, which their runs live on.
lean_plain="-O1 -g0 -DNDEBUG"
lean_release="-O2 -g1 -DNDEBUG"
# Tests spend part of their time waiting on the local server and the main queue: twice as many as there are cores
# keep the cores busy.
test_jobs=$((jobs * 2))
# A stage that finds no test fails: a label filter that stopped matching, or a program that registered nothing.
run_ctest() { # dir, extra ctest args...
  local dir=$1; shift
  ctest --test-dir "$dir" -j "$test_jobs" --output-on-failure --no-tests=error --timeout 900 "$@"
}

# ---------------------------------------------------------------- plain
stage "plain build"
# The benchmarks are measured by hand (bench/): CI runs none of them, so it does not build them. clang builds the
# kit and its tests in two thirds of the time GCC takes; GCC builds the thread sanitizer's programs (the platform and
# the kit's request road, with their tests) and the example host, so both compilers' warnings are errors. The test
# programs themselves are built unoptimised (a third less of their compile time): what they run is the kit's code.
CC=clang CXX=clang++ configure build/ci "${clang_link[@]}" -DVESK_BENCH=OFF -DVESK_TEST_COMPILE_OPTIONS=-O0 \
  -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="$lean_plain" -DCMAKE_C_FLAGS_RELWITHDEBINFO="$lean_plain"
cmake --build build/ci -j "$jobs"

stage "plain tests"
# Each suite runs its cases in a shuffled order, so a case that leans on the one before it fails here: a failing
# suite's output begins with "Randomizing tests' orders with a seed of N"; GTEST_RANDOM_SEED=N repeats that order
# (VESK_TEST_SEED=N for the whole stage).
export GTEST_SHUFFLE=1 GTEST_RANDOM_SEED=${VESK_TEST_SEED:-0}
echo "cases in a shuffled order, seed ${VESK_TEST_SEED:-new per test process}"
# Under a virtual X server, so the on-screen window test runs too.
if command -v xvfb-run >/dev/null && [ -z "${DISPLAY:-}" ]; then
  xvfb-run -a -s "-screen 0 1280x1024x24" bash -c "$(declare -f run_ctest); test_jobs=$test_jobs; run_ctest build/ci"
else
  run_ctest build/ci
fi
unset GTEST_SHUFFLE GTEST_RANDOM_SEED

stage "install and an example host against the package"
# Installed elsewhere and then moved, as a packaged prefix is: the host must find the kit's resources where they
# are now. Two layouts of the host: the program links the kit itself, or through a static library of its own
# that links the kit PRIVATE. Each run fails when a raw string key shows instead of the kit's words.
rm -rf build/ci-prefix build/ci-prefix-staged build/ci-host
cmake --install build/ci --prefix build/ci-prefix-staged >/dev/null
mv build/ci-prefix-staged build/ci-prefix
cmake -S examples/host -B build/ci-host -G Ninja -DCMAKE_PREFIX_PATH="$root/build/ci-prefix" -DVESK_HOST_WERROR=ON >/dev/null
cmake --build build/ci-host -j "$jobs"
# The back end picks a free port itself and says its base URL once it listens; the stage fails when it does not come
# up (or stops) within 30 seconds.
build/ci/bin/vesk_backend --token ci-token >build/ci-host/backend.log 2>&1 &
backend=$!
trap 'kill $backend 2>/dev/null || true' EXIT
base_url=""
for _ in $(seq 1 300); do
  base_url=$(awk '$1 == "base" && $2 == "URL:" {print $3; exit}' build/ci-host/backend.log)
  if [ -n "$base_url" ] || ! kill -0 $backend 2>/dev/null; then break; fi
  sleep 0.1
done
if [ -z "$base_url" ]; then
  echo "the sample back end did not come up:" >&2
  cat build/ci-host/backend.log >&2
  exit 1
fi
for program in vesk_host_example vesk_host_wrapped; do
  env -u DISPLAY -u WAYLAND_DISPLAY build/ci-host/$program "$base_url" ci-token --png build/ci-host/$program.png
  test -s build/ci-host/$program.png
done
kill $backend; trap - EXIT

stage "the demo command, headless"
# The demo takes its pictures from the sample back end (VESK_DEMO_MEDIA), which only the one file of the kit that
# holds the picture addresses is compiled with. It builds in a tree of its own over the plain one
# (VESK_DEMO_FROM_TREE): that file, compiled with the sample back end's addresses, linked with the kit, back end and
# app the plain build made. The plain tree, which the next run tests again, is only read: neither configured nor built.
# The demo fails when a screen shows a failure or no data, naming it; an error its hooks heard outside any screen
# fails the stage too.
CC=clang CXX=clang++ configure build/ci-demo-build "${clang_link[@]}" -DVESK_DEMO_MEDIA=ON \
  -DVESK_DEMO_FROM_TREE="$root/build/ci" -DVESK_BUILD_TESTS=OFF -DVESK_BENCH=OFF \
  -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="$lean_plain" -DCMAKE_C_FLAGS_RELWITHDEBINFO="$lean_plain"
rm -rf build/ci-demo && mkdir -p build/ci-demo
(cd build/ci-demo && env -u DISPLAY -u WAYLAND_DISPLAY VESK_BUILD_DIR="$root/build/ci-demo-build" VESK_JOBS="$jobs" \
  timeout 600 bash "$root/scripts/demo.sh" | tee demo.log)
pngs=$(grep -c '\.png$' build/ci-demo/demo.log || true)
echo "demo: $pngs pictures written"
[ "$pngs" -gt 0 ]
for f in $(grep '\.png$' build/ci-demo/demo.log); do (cd build/ci-demo && test -s "$f"); done
if grep -E '^(error logger|error): ' build/ci-demo/demo.log; then
  echo "demo: its error logger or error notifier heard the errors above" >&2
  exit 1
fi

if [ "${VESK_QUICK:-0}" = 1 ]; then summary; exit 0; fi

# ---------------------------------------------------------------- sanitizers: test programs only
stage "AddressSanitizer + UndefinedBehaviorSanitizer build"
# clang builds the instrumented programs in less than half the time GCC takes.
CC=clang CXX=clang++ configure build/asan "${clang_link[@]}" -DVESK_SANITIZE=ON -DVESK_BENCH=OFF -DVESK_DEMO=OFF "${asan_flags[@]}"
cmake --build build/asan -j "$jobs"

stage "AddressSanitizer + UndefinedBehaviorSanitizer tests"
# A report keeps eight frames of where its memory was allocated and freed (the access itself keeps its whole stack):
# recording thirty for every allocation costs the heaviest suite a quarter of its time. Run a failing test again with
# ASAN_OPTIONS=malloc_context_size=30 for the rest.
ASAN_OPTIONS=detect_leaks=1:malloc_context_size=8 LSAN_OPTIONS=suppressions=$root/tests/support/lsan.supp UBSAN_OPTIONS=print_stacktrace=1 \
  run_ctest build/asan

stage "ThreadSanitizer build (runtime, reactive, HTTP, core)"
CC=gcc CXX=g++ configure build/tsan -DVESK_TSAN=ON -DVESK_BENCH=OFF -DVESK_DEMO=OFF "${sanitizer_flags[@]}"
tsan_targets=(test_platform_runtime test_platform_reactive test_platform_foundation test_VeskSDK_core)
cmake --build build/tsan -j "$jobs" --target "${tsan_targets[@]}"

stage "ThreadSanitizer tests"
TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1" \
  run_ctest build/tsan -L 'platform/runtime|platform/reactive|platform/foundation|VeskSDK/core'

# ---------------------------------------------------------------- fuzzers
if ls fuzz/*_fuzz.cpp >/dev/null 2>&1; then
  stage "fuzzers: build"
  CC=clang CXX=clang++ configure build/fuzz "${clang_link[@]}" -DVESK_FUZZ=ON -DVESK_BUILD_TESTS=OFF -DVESK_BENCH=OFF -DVESK_DEMO=OFF \
    -DVESK_WERROR=OFF -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="$lean_release" -DCMAKE_C_FLAGS_RELWITHDEBINFO="$lean_release"
  cmake --build build/fuzz -j "$jobs" --target fuzzers
  stage "fuzzers: run"
  # As many fuzzers at a time as there are jobs, each for its own time; each one's last lines and status are kept in
  # files and shown in order once all have ended.
  fuzz_one() { # name
    local name=$1 args=("build/fuzz/corpus/$1") status=0
    mkdir -p "build/fuzz/corpus/$name"
    [ -d "fuzz/corpus/$name" ] && args+=("fuzz/corpus/$name")
    "build/fuzz/bin/$name" -max_total_time="${VESK_FUZZ_SECONDS:-20}" -rss_limit_mb=2048 -print_final_stats=0 \
      "${args[@]}" >"build/fuzz/$name.log" 2>&1 || status=$?
    echo "$status" >"build/fuzz/$name.status"
  }
  fuzz_names=()
  for f in fuzz/*_fuzz.cpp; do
    while [ "$(jobs -rp | wc -l)" -ge "$jobs" ]; do wait -n || true; done
    fuzz_names+=("$(basename "$f" .cpp)")
    rm -f "build/fuzz/${fuzz_names[-1]}.status"
    fuzz_one "${fuzz_names[-1]}" &
  done
  wait
  fuzz_failed=0
  for name in "${fuzz_names[@]}"; do
    echo "-- $name"
    tail -n 3 "build/fuzz/$name.log"
    status=$(cat "build/fuzz/$name.status" 2>/dev/null || echo "no status")
    [ "$status" = 0 ] || { echo "$name failed ($status)" >&2; fuzz_failed=1; }
  done
  [ "$fuzz_failed" -eq 0 ]
fi
summary
echo "== all green"
