# shellcheck shell=bash disable=SC2154
# Shared by the benchmark scripts; sourced after `here` (this folder) is set, and `runs`
# for `column`.
# Gives `tmp`, removed on exit with any wine prefix made here.

tmp=$(mktemp -d)
made_prefix=
bench_cleanup() {
  if [ -n "$made_prefix" ]; then
    "$here/../cmake/wine/prefix.sh" remove "$made_prefix"
  fi
  rm -rf "$tmp"
}
trap bench_cleanup EXIT

# Sets `prefix`: KESTRIN_WINEPREFIX, or a prefix made here (about 30 s).
use_wine_prefix() {
  prefix=${KESTRIN_WINEPREFIX:-}
  if [ -z "$prefix" ]; then
    prefix="$tmp/wine-prefix"
    made_prefix=$prefix
    "$here/../cmake/wine/prefix.sh" create "$prefix"
  fi
}

# Writes $1 voltage/resistance lines to $tmp/input.tsv: voltages with three decimals,
# resistances 1 to 1000, the same input every time.
voltage_resistance_input() {
  awk -v n="$1" 'BEGIN { srand(7); for (i = 0; i < n; i++)
    printf "%.3f\t\t%d\t\n", 0.001 + rand() * 1000, 1 + int(rand() * 1000) }' >"$tmp/input.tsv"
}

# One timed run on $tmp/input.tsv: appends "wall-seconds cpu-seconds peak-KB" to the file
# named first, and writes the output to the second.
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

# The median of column $2 of the log $1, over `runs` runs.
column() { awk -v c="$2" '{ print $c }' "$1" | sort -n | sed -n "$(((runs + 1) / 2))p"; }
