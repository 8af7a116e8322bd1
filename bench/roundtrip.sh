#!/usr/bin/env bash
# One end-to-end round trip (type, calculate, copy, read the clipboard) through the
# built Kestrin under Xvfb, median of several: bench/roundtrip.sh <build-dir>
set -euo pipefail
PYTHONPATH="$(dirname "$0")/../tests/tools${PYTHONPATH:+:$PYTHONPATH}"
export PYTHONPATH
exec /usr/bin/python3 "$(dirname "$0")/roundtrip.py" "${1:-build}" "${KESTRIN_ROUNDTRIP_RUNS:-15}"
