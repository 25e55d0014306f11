#!/usr/bin/env bash
# Runs a command on a virtual X display of its own, so that window tests can
# run in parallel without taking each other's keyboard focus. Xvfb picks a
# free display number itself and reports it on a pipe.
set -euo pipefail

exec {display_pipe}<> <(:)
Xvfb -displayfd "$display_pipe" -screen 0 1024x768x24 -nolisten tcp -noreset >/dev/null 2>&1 &
server=$!
trap 'kill "$server" 2>/dev/null; wait "$server" 2>/dev/null || true' EXIT

read -r -t 30 -u "$display_pipe" display_number
export DISPLAY=":$display_number"
"$@"
