#!/usr/bin/env bash
# kestrin-batch on one million voltage/resistance lines, timed against an awk one-liner that
# derives the same two quantities (P = U*U/R, I = U/R) from the same input.
# Usage: bench/batch.sh <build-dir>   Targets: >= 1M lines in 2 s, peak RSS < 50 MB.
set -euo pipefail
build=${1:-build}
batch="$build/kestrin-batch"
if [ ! -x "$batch" ]; then
  echo "kestrin-batch not built in $build" >&2
  exit 1
fi
lines=${KESTRIN_BENCH_LINES:-1000000}
runs=3
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

# Voltages with three decimals, resistances 1 to 1000; the same input every time.
awk -v n="$lines" 'BEGIN { srand(7); for (i = 0; i < n; i++)
  printf "%.3f\t\t%d\t\n", 0.001 + rand() * 1000, 1 + int(rand() * 1000) }' >"$tmp/input.tsv"

# Runs a command <runs> times on the input; prints the median wall time and peak RSS (KB).
measure() {
  local out=$1
  shift
  local i
  for ((i = 0; i < runs; i++)); do
    /usr/bin/time -f '%e %M' -o "$tmp/time" "$@" <"$tmp/input.tsv" >"$out" 2>"$tmp/err" || {
      echo "failed: $*" >&2
      cat "$tmp/err" >&2
      exit 1
    }
    cat "$tmp/time"
  done | sort -n | sed -n "$(((runs + 1) / 2))p"
}

read -r batch_s batch_kb < <(LC_ALL=C.UTF-8 measure "$tmp/batch.out" "$batch")
read -r awk_s awk_kb < <(LC_ALL=C measure "$tmp/awk.out" \
  awk -F '\t' '{ printf "%.15g\t%.15g\n", $1 * $1 / $3, $1 / $3 }')

# Sanity: a header and one row per input line, nothing on standard error.
rows=$(($(tr -cd '\n' <"$tmp/batch.out" | wc -c) + 1))
[ "$rows" -eq $((lines + 1)) ] || { echo "kestrin-batch wrote $rows lines, expected $((lines + 1))" >&2; exit 1; }

awk_name=$(basename "$(readlink -f "$(command -v awk)")")
ratio=$(awk -v a="$awk_s" -v b="$batch_s" 'BEGIN { printf "%.2f", (b > 0 ? a / b : 0) }')
lines_per_s=$(awk -v n="$lines" -v b="$batch_s" 'BEGIN { printf "%.0f", (b > 0 ? n / b : 0) }')
verdict() { if [ "$1" = 1 ]; then echo "met"; else echo "MISSED"; fi; }
time_ok=$(awk -v n="$lines" -v b="$batch_s" 'BEGIN { print (b * 1000000 <= 2 * n) ? 1 : 0 }')
rss_ok=$(awk -v k="$batch_kb" 'BEGIN { print (k < 50 * 1024) ? 1 : 0 }')

printf '%-26s %10s %12s\n' "program ($lines lines)" "median s" "peak RSS MB"
printf '%-26s %10s %12.1f\n' "kestrin-batch" "$batch_s" "$(awk -v k="$batch_kb" 'BEGIN { print k / 1024 }')"
printf '%-26s %10s %12.1f\n' "$awk_name one-liner" "$awk_s" "$(awk -v k="$awk_kb" 'BEGIN { print k / 1024 }')"
echo "kestrin-batch: $lines_per_s lines/s; awk time / kestrin-batch time = $ratio"
echo "target 1M lines in <= 2 s: $(verdict "$time_ok"); target peak RSS < 50 MB: $(verdict "$rss_ok")"
