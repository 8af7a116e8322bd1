#!/usr/bin/env bash
# Runs every fuzz target of a build tree for a while, each on a scratch copy of its seed corpus,
# so that what the fuzzer adds never lands in the repository.
# Usage: fuzz/run.sh <build-dir> <seconds per target>
set -euo pipefail
build=${1:?build directory}
seconds=${2:-60}
here=$(cd "$(dirname "$0")" && pwd)
scratch=$(mktemp -d "${TMPDIR:-/tmp}/kestrin-fuzz.XXXXXX")
echo "Fuzzing for ${seconds} s per target in ${scratch}"

failed=()
for corpus in "$here"/corpus/*/; do
  name=$(basename "$corpus")
  target="$build/fuzz/fuzz_$name"
  mkdir -p "$scratch/$name/corpus" "$scratch/$name/findings"
  cp "$corpus"* "$scratch/$name/corpus/"
  echo "== fuzz_$name"
  # Every input runs in milliseconds; the generous timeout only keeps a loaded machine from
  # passing for a hang.
  if ! "$target" -max_total_time="$seconds" -timeout=120 -rss_limit_mb=2048 -print_final_stats=1 \
      -artifact_prefix="$scratch/$name/findings/" "$scratch/$name/corpus" \
      >"$scratch/$name/log" 2>&1; then
    failed+=("$name")
    tail -n 60 "$scratch/$name/log"
  else
    grep -E '^(stat::number_of_executed_units|Done)' "$scratch/$name/log" || tail -n 3 "$scratch/$name/log"
  fi
done

if ((${#failed[@]})); then
  echo "Fuzzing found faults in: ${failed[*]} (inputs and logs under $scratch)" >&2
  exit 1
fi
rm -rf "$scratch"
echo "Fuzzing found nothing."
