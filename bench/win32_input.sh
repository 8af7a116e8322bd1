#!/usr/bin/env bash
# The native Windows window's long-text benchmarks (bench_win32_input, Google Benchmark built for
# mingw) under wine64, on a private Xvfb: a window needs a display under wine.
# Usage: bench/win32_input.sh <windows-bench-build-dir> [benchmark options...]
# Wants a wine prefix: KESTRIN_WINEPREFIX, or one made (and removed) here, about 30 s.
set -euo pipefail
build=$1
shift
here=$(cd "$(dirname "$0")" && pwd)
export PYTHONPATH="$here/../tests/tools${PYTHONPATH:+:$PYTHONPATH}"
exe="$build/bench/bench_win32_input.exe"
if [ ! -f "$exe" ]; then
  echo "no $exe: build it with make windows-bench" >&2
  exit 1
fi
# shellcheck source=bench/common.sh
. "$here/common.sh"
use_wine_prefix
/usr/bin/python3 "$here/../tests/win32/with_display.py" "$prefix" \
  "$here/../cmake/wine/run.sh" "$prefix" "$exe" "$@"
