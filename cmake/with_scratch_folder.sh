#!/usr/bin/env bash
# Runs one test process with a temporary folder of its own under
# KARNOBY_SCRATCH_ROOT, so that test cases running in parallel never write the
# same fixture file. The folder goes away afterwards unless the test left
# pictures in it for people to look at.
set -euo pipefail

root="${KARNOBY_SCRATCH_ROOT:?}"
mkdir -p "$root"
folder="$(mktemp -d "$root/test.XXXXXX")"
export TMPDIR="$folder" TEST_TMPDIR="$folder"

status=0
"$@" || status=$?
if [ -z "$(find "$folder" -name '*.png' -print -quit)" ]; then
  rm -rf "$folder"
fi
exit "$status"
