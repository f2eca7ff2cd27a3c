#!/usr/bin/env bash
# check-clean.sh EXPECTED -- COMMAND...: runs COMMAND and fails unless it succeeds and prints nothing but
# lines containing EXPECTED, so a warning or hint fails the check as an error would.
set -u
expected=$1
shift
[ "$1" = "--" ] && shift
output=$("$@" 2>&1)
status=$?
printf '%s\n' "$output"
[ "$status" -eq 0 ] || exit 1
remarks=$(printf '%s\n' "$output" | grep -v -F -- "$expected" | grep -v '^[[:space:]]*$')
[ -z "$remarks" ] || { echo "check-clean.sh: unexpected output above" >&2; exit 1; }
