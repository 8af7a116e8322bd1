#!/usr/bin/env bash
# kestrin-batch on one million voltage/resistance lines, timed against an awk one-liner that
# derives the same two quantities (P = U*U/R, I = U/R) from the same input.
# Usage: bench/batch.sh <build-dir>
# Targets: >= 1M lines in 2 s, peak RSS < 50 MB, and at most half of awk's CPU time in the same
# run (CPU rather than wall time, so that other load on a shared machine counts for neither).
set -euo pipefail
build=${1:-build}
here=$(cd "$(dirname "$0")" && pwd)
batch="$build/kestrin-batch"
if [ ! -x "$batch" ]; then
  echo "kestrin-batch not built in $build" >&2
  exit 1
fi
lines=${KESTRIN_BENCH_LINES:-1000000}
runs=${KESTRIN_BENCH_RUNS:-5}
# shellcheck source=bench/common.sh
. "$here/common.sh"
voltage_resistance_input "$lines"

# The two programs take turns, so that other load on the machine hits both alike.
for ((i = 0; i < runs; i++)); do
  LC_ALL=C.UTF-8 timed "$tmp/batch.log" "$tmp/batch.out" "$batch"
  # shellcheck disable=SC2016  # the fields are awk's
  LC_ALL=C timed "$tmp/awk.log" "$tmp/awk.out" \
    awk -F '\t' '{ printf "%.15g\t%.15g\n", $1 * $1 / $3, $1 / $3 }'
done

# Sanity: a header and one row per input line, nothing on standard error.
rows=$(($(tr -cd '\n' <"$tmp/batch.out" | wc -c) + 1))
if [ "$rows" -ne $((lines + 1)) ] || [ -s "$tmp/err" ]; then
  echo "kestrin-batch wrote $rows lines, expected $((lines + 1))" >&2
  exit 1
fi

batch_s=$(column "$tmp/batch.log" 1)
batch_cpu=$(column "$tmp/batch.log" 2)
batch_kb=$(column "$tmp/batch.log" 3)
awk_s=$(column "$tmp/awk.log" 1)
awk_cpu=$(column "$tmp/awk.log" 2)
awk_kb=$(column "$tmp/awk.log" 3)

awk_name=$(basename "$(readlink -f "$(command -v awk)")")
calc() { awk "BEGIN { $1 }"; }
verdict() { if [ "$1" = 1 ]; then echo "met"; else echo "MISSED"; fi; }

printf '%-28s %12s %12s %12s\n' "median of $runs, $lines lines" "wall s" "CPU s" "peak RSS MB"
printf '%-28s %12s %12s %12.1f\n' "kestrin-batch" "$batch_s" "$batch_cpu" "$(calc "print $batch_kb / 1024")"
printf '%-28s %12s %12s %12.1f\n' "$awk_name one-liner" "$awk_s" "$awk_cpu" "$(calc "print $awk_kb / 1024")"
ratio=$(calc "printf \"%.2f\", $batch_cpu / ($awk_cpu > 0 ? $awk_cpu : 0.01)")
echo "kestrin-batch: $(calc "printf \"%.0f\", $lines / ($batch_s > 0 ? $batch_s : 0.01)") lines/s;" \
  "kestrin-batch / awk: wall $(calc "printf \"%.2f\", $batch_s / ($awk_s > 0 ? $awk_s : 0.01)")," \
  "CPU $ratio"
echo "target 1M lines in <= 2 s: $(verdict "$(calc "print ($batch_s * 1000000 <= 2 * $lines) ? 1 : 0")");" \
  "target peak RSS < 50 MB: $(verdict "$(calc "print ($batch_kb < 50 * 1024) ? 1 : 0")");" \
  "target CPU ratio <= 0.5: $(verdict "$(calc "print ($ratio <= 0.5) ? 1 : 0")")"
