#!/usr/bin/env bash
# kestrin-batch on one million lines with the x87 extended type against the same program built
# with the portable type forced (KESTRIN_PORTABLE_EXTENDED), in the same run, taking turns.
# Usage: bench/portable_batch.sh <build-dir> [<portable-build-dir>]
# Target: the portable build's CPU time at most 1.5 times the hardware build's.
set -euo pipefail
build=${1:-build}
portable=${2:-${KESTRIN_PORTABLE_BUILD:-build-portable}}
for dir in "$build" "$portable"; do
  if [ ! -x "$dir/kestrin-batch" ]; then
    echo "kestrin-batch not built in $dir" >&2
    exit 1
  fi
done
lines=${KESTRIN_BENCH_LINES:-1000000}
runs=${KESTRIN_BENCH_RUNS:-5}
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

# Columns U, P, R, I. Voltage and resistance (products, quotients), watts and amperes, watts and
# resistance (square roots), in turn.
awk -v n="$lines" 'BEGIN { srand(11); for (i = 0; i < n; i++) {
  if (i % 3 == 0) printf "%.3f\t\t%d\t\n", 0.001 + rand() * 1000, 1 + int(rand() * 1000)
  else if (i % 3 == 1) printf "\t%.4f\t\t%.6f\n", rand() * 5000, 0.000001 + rand() * 20
  else printf "\t%.4f\t%.2f\t\n", rand() * 5000, 0.01 + rand() * 1000 } }' >"$tmp/input.tsv"

timed() {
  local log=$1 out=$2
  shift 2
  /usr/bin/time -f '%U %S' -o "$tmp/time" "$@" <"$tmp/input.tsv" >"$out"
  awk '{ printf "%.2f\n", $1 + $2 }' "$tmp/time" >>"$log"
}
for ((i = 0; i < runs; i++)); do
  LC_ALL=C.UTF-8 timed "$tmp/x87.log" "$tmp/x87.out" "$build/kestrin-batch"
  LC_ALL=C.UTF-8 timed "$tmp/portable.log" "$tmp/portable.out" "$portable/kestrin-batch"
done
if ! cmp -s "$tmp/x87.out" "$tmp/portable.out"; then
  echo "the two builds wrote different output" >&2
  exit 1
fi
median() { sort -n "$1" | sed -n "$(((runs + 1) / 2))p"; }
x87=$(median "$tmp/x87.log")
port=$(median "$tmp/portable.log")
ratio=$(awk "BEGIN { printf \"%.2f\", $port / ($x87 > 0 ? $x87 : 0.01) }")
echo "median CPU s of $runs runs, $lines lines: x87 $x87, portable $port, ratio $ratio"
echo "target portable / x87 <= 1.5: $(awk "BEGIN { print ($ratio <= 1.5) ? \"met\" : \"MISSED\" }")"
