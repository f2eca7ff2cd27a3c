#!/usr/bin/env bash
# Fuzzes each harness of tests/fuzz for SECONDS (default 60) with libFuzzer under AddressSanitizer and
# UndefinedBehaviorSanitizer, in build/fuzz. New inputs that reach new code are kept in the harness's
# seed corpus (tests/fuzz/corpus/<name>), or under NIGHTCAST_FUZZ_NEW_INPUTS/<name> when that is set (CI
# leaves the corpora alone); a crash leaves its input in build/fuzz/findings and fails.
#   bash scripts/fuzz.sh [SECONDS] [HARNESS...]
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=${1:-60}
shift || true
harnesses=("$@")
[ ${#harnesses[@]} -gt 0 ] || harnesses=(catalog strings versionfile chart stores recents chartstore ownsites httpanswer)

bash scripts/setup.sh
. scripts/compiler-launcher.sh

build=${NIGHTCAST_FUZZ_BUILD_DIR:-build/fuzz}
# clang 14 cannot emit UBSan's function-type check inside coroutines ("Cannot represent a difference across
# sections"), so that one check is left out.
flags="-fsanitize=address,undefined,fuzzer-no-link -fno-sanitize=function -fno-sanitize-recover=undefined"
flags="$flags -fno-omit-frame-pointer"
# -O1 with line tables: reports still name file and line, and the build (most of a short run's time) is
# quicker than at -O2 with full debug information.
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -g1 -DNDEBUG" \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DNIGHTCAST_FUZZ=ON \
  -DNIGHTCAST_BUILD_BENCHMARKS=OFF -DCMAKE_CXX_FLAGS="$flags" \
  -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined" "${compiler_launcher[@]}"
cmake --build "$build" -j "${NIGHTCAST_JOBS:-$(nproc)}" --target "${harnesses[@]/#/fuzz_}"

findings="$build/findings"
mkdir -p "$findings"
export QT_QPA_PLATFORM=offscreen
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"
export LSAN_OPTIONS="suppressions=$PWD/tests/sanitizers/lsan.supp:print_suppressions=0"
status=0
for name in "${harnesses[@]}"; do
  echo "== fuzz_$name for ${seconds}s"
  seeds="tests/fuzz/corpus/$name"
  # libFuzzer writes what it finds into the first folder it is given.
  corpus="$seeds"
  if [ -n "${NIGHTCAST_FUZZ_NEW_INPUTS:-}" ]; then
    corpus="$NIGHTCAST_FUZZ_NEW_INPUTS/$name"
    mkdir -p "$corpus"
  fi
  folders=("$corpus")
  [ "$corpus" = "$seeds" ] || folders+=("$seeds")
  before=$(ls "$corpus" | wc -l)
  "$build/tests/fuzz/fuzz_$name" -max_total_time="$seconds" -timeout=30 -rss_limit_mb=4096 \
    -max_len=65536 -artifact_prefix="$findings/$name-" "${folders[@]}" || status=1
  echo "== fuzz_$name: $(( $(ls "$corpus" | wc -l) - before )) new corpus entries"
done
exit $status
