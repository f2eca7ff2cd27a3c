#!/usr/bin/env bash
# Usage: no-build-path.sh BUILD_DIR CONTROL -- PROGRAM...
# Fails when a PROGRAM names BUILD_DIR in what it loads: programs find their resources relative to
# themselves or through the XDG data folders, never through a path compiled in. Debug information is left
# out of the scan (any -g build names its folders there; a package ships it apart). CONTROL embeds
# BUILD_DIR on purpose and must be caught, or the scan itself is broken.
set -euo pipefail
build=$1
control=$2
shift 2
[ "${1:-}" = "--" ] && shift

scratch=$(mktemp -d "${TMPDIR:-/tmp}/no-build-path.XXXXXX")
trap 'rm -rf "$scratch"' EXIT

loaded_strings() {
  objcopy --strip-debug --remove-section=.comment "$1" "$scratch/stripped"
  # Narrow text, and UTF-16 as Qt's u"" literals are stored.
  strings -a "$scratch/stripped"
  strings -a -e l "$scratch/stripped"
}

if ! loaded_strings "$control" | grep -qF "$build"; then
  echo "no-build-path.sh: the scan did not find $build in $control" >&2
  exit 1
fi

status=0
for program in "$@"; do
  if found=$(loaded_strings "$program" | grep -F "$build"); then
    echo "$program names the build tree:" >&2
    echo "$found" >&2
    status=1
  else
    echo "$program: no build path"
  fi
done
exit "$status"
