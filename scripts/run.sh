#!/usr/bin/env bash
# Installs what the project needs, builds the application and starts it. Unless NIGHTCAST_CHART_HOST is
# already set, it also starts the local chart service (HTTPS on 127.0.0.1, a free port) and points the
# application at it, so charts show on a machine without internet. Arguments go to the application.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/setup.sh

build=${NIGHTCAST_BUILD_DIR:-build/run}
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" -j "$(nproc)" --target nightcast-monitor nightcast-chart-server

if [ -z "${NIGHTCAST_CHART_HOST:-}" ]; then
  log="$build/chart-server.log"
  # The server prints its port, then its certificate's path; its request log goes to the file.
  coproc server { exec "$build/bin/nightcast-chart-server" --tls --port 0 2>"$log"; }
  server_pid=$server_PID
  trap 'kill "$server_pid" 2>/dev/null || true; wait "$server_pid" 2>/dev/null || true' EXIT
  if ! read -r -t 30 port <&"${server[0]}" || ! read -r -t 30 certificate <&"${server[0]}"; then
    echo "run.sh: the local chart service did not start; see $log" >&2
    exit 1
  fi
  export NIGHTCAST_CHART_HOST="127.0.0.1:$port" NIGHTCAST_EXTRA_CA="$certificate"
  echo "run.sh: local chart service at https://$NIGHTCAST_CHART_HOST (requests logged in $log)"
fi

"$build/bin/nightcast-monitor" "$@"
