#!/usr/bin/env bash
# Runs one test in a private environment: a new temporary HOME and XDG folders, removed afterwards.
# Settings that point the programs elsewhere are cleared; a test names its own after the wrapper.
set -u
root=$(mktemp -d "${TMPDIR:-/tmp}/nightcast-test.XXXXXX")
trap 'rm -rf "$root"' EXIT
mkdir -p "$root/home" "$root/config" "$root/data" "$root/cache" "$root/state" "$root/runtime"
chmod 700 "$root/runtime"
export HOME="$root/home"
export XDG_CONFIG_HOME="$root/config"
export XDG_DATA_HOME="$root/data"
export XDG_CACHE_HOME="$root/cache"
export XDG_STATE_HOME="$root/state"
export XDG_RUNTIME_DIR="$root/runtime"
export QT_QPA_PLATFORM="${NIGHTCAST_TEST_QPA:-offscreen}"
export LANG=C.UTF-8 LC_ALL=C.UTF-8 LANGUAGE=
export TZ=UTC
unset NIGHTCAST_CHART_HOST NIGHTCAST_EXTRA_CA OWLCREST_PRODUCT_HOST NIGHTCAST_POSITION_SOURCE
# Usage: test-env.sh [--data-dir DIR] [VAR=value ...] -- program [arguments]
# --data-dir puts the build tree's share/ first among the XDG data folders, where the programs look for
# their resource bundles: test programs do not sit beside it, and no build path is compiled into any.
if [ "${1:-}" = "--data-dir" ]; then
  export XDG_DATA_DIRS="$2:${XDG_DATA_DIRS:-/usr/local/share:/usr/share}"
  shift 2
fi
while [ $# -gt 0 ] && [ "$1" != "--" ]; do
  export "$1"
  shift
done
[ "${1:-}" = "--" ] && shift
"$@"
