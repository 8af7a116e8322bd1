#!/usr/bin/env bash
# Runs every benchmark of a build directory and prints their tables.
set -euo pipefail
build=${1:-build}
here=$(cd "$(dirname "$0")" && pwd)
for exe in "$build"/bench/bench_*; do
  [ -x "$exe" ] || continue
  echo "== $(basename "$exe")"
  "$exe" --benchmark_repetitions=5 --benchmark_report_aggregates_only=true
done
for script in "$here"/*.sh; do
  case "$(basename "$script")" in run.sh) continue ;; esac
  echo "== $(basename "$script")"
  "$script" "$build"
done
