#!/usr/bin/env bash
# Builds the desktop widget and runs it with charts from the local chart service, so it works without
# internet. Arguments go to nightcast-widget (for example --snapshot chart.png). Ends the service on exit.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/setup.sh

build=${NIGHTCAST_BUILD_DIR:-build/run}
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build "$build" -j "$(nproc)" --target nightcast-widget nightcast-chart-server

out=$(mktemp -d "${TMPDIR:-/tmp}/nightcast-widget-run.XXXXXX")
"$build/bin/nightcast-chart-server" --port 0 --tls >"$out/server.out" 2>"$out/requests.log" &
server=$!
trap 'kill "$server" 2>/dev/null || true; wait "$server" 2>/dev/null || true; rm -rf "$out"' EXIT

# The service prints its port, then the path of its certificate.
for _ in $(seq 200); do
  [ "$(wc -l <"$out/server.out")" -ge 2 ] && break
  kill -0 "$server" 2>/dev/null || { cat "$out/requests.log" >&2; exit 1; }
  sleep 0.1
done
port=$(sed -n 1p "$out/server.out")
certificate=$(sed -n 2p "$out/server.out")

status=0
NIGHTCAST_CHART_HOST="127.0.0.1:$port" NIGHTCAST_EXTRA_CA="$certificate" \
  "$build/bin/nightcast-widget" "$@" || status=$?
exit "$status"
