#!/usr/bin/env bash
# Start-up of Kestrin on Wayland (weston) against the bare Qt window in the same compositor:
# bench/wayland_startup.sh <build-dir>        (runs: KESTRIN_STARTUP_RUNS, default 9)
set -euo pipefail
PYTHONPATH="$(dirname "$0")/../tests/tools${PYTHONPATH:+:$PYTHONPATH}"
export PYTHONPATH
exec /usr/bin/python3 "$(dirname "$0")/wayland_startup.py" "${1:-build}" "${KESTRIN_STARTUP_RUNS:-9}"
