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
tmp=$(mktemp -d)
prefix=${KESTRIN_WINEPREFIX:-}
cleanup() {
  if [ -z "${KESTRIN_WINEPREFIX:-}" ] && [ -n "$prefix" ]; then
    "$here/../cmake/wine/prefix.sh" remove "$prefix"
  fi
  rm -rf "$tmp"
}
trap cleanup EXIT
if [ -z "$prefix" ]; then
  prefix="$tmp/wine-prefix"
  "$here/../cmake/wine/prefix.sh" create "$prefix"
fi
run=("$here/../cmake/wine/run.sh" "$prefix")

awk -v n="$lines" 'BEGIN { srand(7); for (i = 0; i < n; i++)
  printf "%.3f\t\t%d\t\n", 0.001 + rand() * 1000, 1 + int(rand() * 1000) }' >"$tmp/input.tsv"

timed() {
  local log=$1 out=$2
  shift 2
  if ! /usr/bin/time -f '%e %U %S %M' -o "$tmp/time" "$@" <"$tmp/input.tsv" >"$out" 2>"$tmp/err"; then
    echo "failed: $*" >&2
    cat "$tmp/err" >&2
    exit 1
  fi
  awk '{ printf "%s %.2f %s\n", $1, $2 + $3, $4 }' "$tmp/time" >>"$log"
}

"${run[@]}" "$exe" --version >/dev/null  # a warm wine server for the timed runs
for ((i = 0; i < runs; i++)); do
  LC_ALL=C.UTF-8 timed "$tmp/linux.log" "$tmp/linux.out" "$batch"
  timed "$tmp/wine.log" "$tmp/wine.out" "${run[@]}" "$exe"
done
if ! cmp -s "$tmp/linux.out" "$tmp/wine.out"; then
  echo "the two outputs differ" >&2
  exit 1
fi

median() { sort -n | sed -n "$(((runs + 1) / 2))p"; }
column() { awk -v c="$2" '{ print $c }' "$1" | median; }
printf '%-28s %10s %10s %10s\n' "$lines lines" "wall s" "CPU s" "peak MB"
for name in linux wine; do
  label=$([ $name = linux ] && echo "kestrin-batch (Linux)" || echo "kestrin-batch.exe (wine64)")
  printf '%-28s %10s %10s %10d\n' "$label" "$(column "$tmp/$name.log" 1)" \
    "$(column "$tmp/$name.log" 2)" "$(($(column "$tmp/$name.log" 3) / 1024))"
done
awk -v w="$(column "$tmp/wine.log" 1)" -v l="$(column "$tmp/linux.log" 1)" \
  'BEGIN { printf "wine / Linux wall time: %.2fx\n", w / l }'
