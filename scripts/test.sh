#!/usr/bin/env bash
# Installs what the project needs, configures, builds and runs every test. Exits non-zero on any failure.
# With NIGHTCAST_TEST_AS_PACKAGE=1 the build takes the package's compiler flags and build type
# (scripts/package-flags.sh), so that scripts/package.sh given the same folder (NIGHTCAST_PACKAGE_BUILD_DIR)
# reuses its objects; CI does that.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/setup.sh
. scripts/compiler-launcher.sh

build=${NIGHTCAST_BUILD_DIR:-build/test}
jobs=${NIGHTCAST_JOBS:-$(nproc)}
settings=(-DCMAKE_BUILD_TYPE=RelWithDebInfo)
if [ "${NIGHTCAST_TEST_AS_PACKAGE:-0}" = 1 ]; then
  . scripts/package-flags.sh
  # The packaged-build option and the tests are what the package's build sets differently.
  settings=("${package_cmake_args[@]}" -DNIGHTCAST_PACKAGED=OFF -DNIGHTCAST_BUILD_TESTS=ON
            -DNIGHTCAST_BUILD_BENCHMARKS=ON)
fi
cmake -S . -B "$build" -G Ninja "${settings[@]}" "${compiler_launcher[@]}" -DNIGHTCAST_WERROR=ON
cmake --build "$build" -j "$jobs"
ctest --test-dir "$build" --output-on-failure -j "$jobs" --timeout 600 --no-tests=error
