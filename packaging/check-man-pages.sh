#!/usr/bin/env bash
# check-man-pages.sh MAN LEXGROG PAGE...: each page renders without a single troff or man warning at
# three widths, and has a NAME section that whatis can index.
set -u
man=$1 lexgrog=$2
shift 2
status=0
for page in "$@"; do
  for width in 60 80 132; do
    warnings=$(MANWIDTH=$width LC_ALL=C.UTF-8 "$man" --warnings -E UTF-8 -l -Tutf8 "$page" 2>&1 >/dev/null)
    if [ -n "$warnings" ]; then
      echo "$page at $width columns:" >&2
      echo "$warnings" >&2
      status=1
    fi
  done
  "$lexgrog" "$page" || status=1
done
exit "$status"
