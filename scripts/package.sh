#!/usr/bin/env bash
# Builds the Debian package: a Release build with the packaged-build option on (a package manager keeps
# the application up to date, so the update check is left out), Debian's hardening flags, installed
# under /usr. Prints the package's path. Extra arguments go to CMake's configure step, e.g.
# -DNIGHTCAST_CHART_HOST=charts.example.org. The build's output goes to standard error, so standard
# output is the path alone.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/setup.sh >&2
. scripts/compiler-launcher.sh

build=${NIGHTCAST_PACKAGE_BUILD_DIR:-build/package}
jobs=${NIGHTCAST_JOBS:-$(nproc)}
. scripts/package-flags.sh
cmake -S . -B "$build" -G Ninja "${package_cmake_args[@]}" "${compiler_launcher[@]}" \
    -DNIGHTCAST_PACKAGED=ON \
    -DNIGHTCAST_BUILD_TESTS=OFF \
    -DNIGHTCAST_BUILD_BENCHMARKS=OFF \
    "$@" >&2
cmake --build "$build" -j "$jobs" >&2
rm -rf "$build/package"
(cd "$build" && cpack -G DEB >&2)
ls "$build"/package/*.deb
