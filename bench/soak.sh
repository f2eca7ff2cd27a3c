#!/usr/bin/env bash
# Soak: reloads a chart window and a widget RELOADS times (default 1000) against the local chart server,
# success and failure in turn, and prints resident memory, open descriptors and threads every 100.
#   bash bench/soak.sh [RELOADS]
set -euo pipefail
cd "$(dirname "$0")/.."

reloads=${1:-1000}
build=${NIGHTCAST_BUILD_DIR:-build/test}
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" -j "${NIGHTCAST_JOBS:-$(nproc)}" --target soak_reload nightcast-chart-server >/dev/null

work=$(mktemp -d "${TMPDIR:-/tmp}/nightcast-soak.XXXXXX")
server_pid=""
cleanup() {
  [ -n "$server_pid" ] && kill "$server_pid" 2>/dev/null && wait "$server_pid" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
echo '{}' >"$work/faults.json"
"$build/bin/nightcast-chart-server" --port 0 --tls --faults "$work/faults.json" \
  >"$work/server.out" 2>"$work/server.log" &
server_pid=$!
for _ in $(seq 100); do
  [ "$(wc -l <"$work/server.out")" -ge 2 ] && break
  sleep 0.1
done
port=$(sed -n 1p "$work/server.out")
certificate=$(sed -n 2p "$work/server.out")
[ -n "$port" ] && [ -n "$certificate" ] || { echo "the chart server did not start" >&2; exit 1; }

# A private home, so the soak touches no real settings.
mkdir -p "$work/home" "$work/config" "$work/cache" "$work/runtime"
chmod 700 "$work/runtime"
HOME="$work/home" XDG_CONFIG_HOME="$work/config" XDG_CACHE_HOME="$work/cache" XDG_RUNTIME_DIR="$work/runtime" \
  QT_QPA_PLATFORM=offscreen NIGHTCAST_CHART_HOST="127.0.0.1:$port" NIGHTCAST_EXTRA_CA="$certificate" \
  "$build/bench/bin/soak_reload" "$reloads" "$work/faults.json"
