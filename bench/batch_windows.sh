#!/usr/bin/env bash
# kestrin-batch.exe under wine64 against this machine's kestrin-batch on the same one million
# voltage/resistance lines: wall time, CPU time (of the program and wine's loader, without the
# wine server) and peak RSS, median of the runs; the two outputs must be equal.
# Usage: bench/batch_windows.sh <build-dir> [<windows-build-dir>]  (default build-win64)
# Wants a wine prefix: KESTRIN_WINEPREFIX, or one made (and removed) here, about 30 s.
set -euo pipefail
build=${1:-build}
windows_build=${2:-build-win64}
here=$(cd "$(dirname "$0")" && pwd)
batch="$build/kestrin-batch"
exe="$windows_build/kestrin-batch.exe"
wine=$(sed -n 's/^KESTRIN_WINE=//p' "$here/../cmake/wine/environment")
if [ ! -x "$batch" ] || [ ! -f "$exe" ] || [ ! -x "$wine" ]; then
  echo "skipped: needs $batch, $exe (make windows) and wine64"
  exit 0
fi
lines=${KESTRIN_BENCH_LINES:-1000000}
runs=${KESTRIN_BENCH_RUNS:-3}
# shellcheck source=bench/common.sh
. "$here/common.sh"
use_wine_prefix
run=("$here/../cmake/wine/run.sh" "$prefix")
voltage_resistance_input "$lines"

"${run[@]}" "$exe" --version >/dev/null  # a warm wine server for the timed runs
for ((i = 0; i < runs; i++)); do
  LC_ALL=C.UTF-8 timed "$tmp/linux.log" "$tmp/linux.out" "$batch"
  timed "$tmp/wine.log" "$tmp/wine.out" "${run[@]}" "$exe"
done
if ! cmp -s "$tmp/linux.out" "$tmp/wine.out"; then
  echo "the two outputs differ" >&2
  exit 1
fi

printf '%-28s %10s %10s %10s\n' "$lines lines" "wall s" "CPU s" "peak MB"
for name in linux wine; do
  label=$([ $name = linux ] && echo "kestrin-batch (Linux)" || echo "kestrin-batch.exe (wine64)")
  printf '%-28s %10s %10s %10d\n' "$label" "$(column "$tmp/$name.log" 1)" \
    "$(column "$tmp/$name.log" 2)" "$(($(column "$tmp/$name.log" 3) / 1024))"
done
awk -v w="$(column "$tmp/wine.log" 1)" -v l="$(column "$tmp/linux.log" 1)" \
  'BEGIN { printf "wine / Linux wall time: %.2fx\n", w / l }'
