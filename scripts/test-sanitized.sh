#!/usr/bin/env bash
# Builds everything with AddressSanitizer (leak detection on) and UndefinedBehaviorSanitizer in a build
# folder of its own and runs the whole test suite there. Any finding fails the run.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/setup.sh
. scripts/compiler-launcher.sh

build=${NIGHTCAST_SANITIZED_BUILD_DIR:-build/sanitized}
jobs=${NIGHTCAST_JOBS:-$(nproc)}
sanitizers="-fsanitize=address,undefined -fno-sanitize-recover=undefined"
# GCC reports values as maybe uninitialised through the sanitizers' instrumentation that are not.
# -Og with line tables builds about a third faster than -O2 -g and still names file and line in reports.
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DNIGHTCAST_WERROR=ON \
  -DNIGHTCAST_BUILD_BENCHMARKS=OFF -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-Og -g1 -DNDEBUG" \
  -DCMAKE_CXX_FLAGS="$sanitizers -fno-omit-frame-pointer -Wno-maybe-uninitialized" \
  -DCMAKE_EXE_LINKER_FLAGS="$sanitizers" -DCMAKE_SHARED_LINKER_FLAGS="$sanitizers" "${compiler_launcher[@]}"
cmake --build "$build" -j "$jobs"

supp="$PWD/tests/sanitizers"
export ASAN_OPTIONS="detect_leaks=1:halt_on_error=1:detect_odr_violation=0"
export LSAN_OPTIONS="suppressions=$supp/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"
# Sanitized code runs a few times slower; the tests wait with QTRY_* and bounded loops, not fixed times (the
# end-to-end tests, whose every poll takes a screenshot or runs a tool, on the wall clock:
# tests/support/WallClockWait.h). On two cores the X11 run takes about 70 s here, most of it its longest
# function waiting out the application's one-minute retry; QtTest's watchdog gets ten minutes per function
# instead of five, so that a slow machine fails a wait with its message rather than the watchdog aborting the
# whole program.
# A test killed all the same takes what it started with it (tests/support/ChildProcesses.h).
export QTEST_FUNCTION_TIMEOUT=${QTEST_FUNCTION_TIMEOUT:-600000}
# The sanitizers write every instrumented file's path into the programs, so the check that shipped programs
# name no build folder applies to the ordinary build only (scripts/test.sh runs it there).
ctest --test-dir "$build" --output-on-failure -j "$jobs" --timeout 1200 --no-tests=error \
  -E '^no_build_path_in_programs$'
