#!/usr/bin/env bash
# Start-up of Kestrin under Xvfb against a bare Qt 6 Widgets window as the floor:
# time from exec until the first top-level window is mapped, and resident memory
# one second after that; medians of several runs, both programs in the same run.
#   bench/startup.sh <build-dir>        (runs: KESTRIN_STARTUP_RUNS, default 9)
set -euo pipefail
build=${1:-build}
runs=${KESTRIN_STARTUP_RUNS:-9}
mapwait=$build/bench/kestrin-mapwait
bare=$build/bench/kestrin-bare-window
kestrin=$build/Kestrin

for exe in "$mapwait" "$bare"; do
  [ -x "$exe" ] || { echo "startup.sh: $exe is not built" >&2; exit 1; }
done

work=$(mktemp -d)
xvfb_pid=
cleanup() {
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null && wait "$xvfb_pid" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

# Xvfb picks a free display itself and writes its number to fd 3.
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset 3>"$work/display" \
  2>"$work/xvfb.log" &
xvfb_pid=$!
for _ in $(seq 200); do
  [ -s "$work/display" ] && break
  sleep 0.02
done
[ -s "$work/display" ] || { echo "startup.sh: Xvfb did not start" >&2; cat "$work/xvfb.log" >&2; exit 1; }
display=:$(head -n1 "$work/display")
mkdir -m 700 "$work/run"

# The programs see a clean desktop-like environment, nothing of the caller's.
measure() {
  env -i DISPLAY="$display" QT_QPA_PLATFORM=xcb XDG_RUNTIME_DIR="$work/run" HOME="$work" \
    LANG=C.UTF-8 PATH=/usr/bin:/bin "$mapwait" --rss-after 1000 -- "$1"
}

median() { sort -n | awk '{ v[NR] = $1 } END { if (NR % 2) print v[(NR + 1) / 2]; else print (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

programs=(bare)
[ -x "$kestrin" ] && programs+=(kestrin) || echo "startup.sh: $kestrin is not built; measuring the floor only"

# One discarded run each warms the page cache and fontconfig's cache.
measure "$bare" >/dev/null
[ -x "$kestrin" ] && measure "$kestrin" >/dev/null
for _ in $(seq "$runs"); do
  for p in "${programs[@]}"; do
    exe=$bare
    [ "$p" = kestrin ] && exe=$kestrin
    out=$(measure "$exe")
    sed -n 's/^map_ms=//p' <<<"$out" >>"$work/$p.ms"
    sed -n 's/^rss_kb=//p' <<<"$out" >>"$work/$p.kb"
  done
done

printf '%-22s %12s %12s   (median of %d runs)\n' program "map (ms)" "RSS (MB)" "$runs"
declare -A median_ms median_mb
for p in "${programs[@]}"; do
  ms=$(median <"$work/$p.ms")
  mb=$(median <"$work/$p.kb" | awk '{ printf "%.1f", $1 / 1024 }')
  printf '%-22s %12.1f %12s\n' "$([ "$p" = bare ] && echo "bare Qt window" || echo Kestrin)" "$ms" "$mb"
  median_ms[$p]=$ms
  median_mb[$p]=$mb
done
if [ -x "$kestrin" ]; then
  awk -v k="${median_ms[kestrin]}" -v b="${median_ms[bare]}" -v m="${median_mb[kestrin]}" 'BEGIN {
    r = k / b
    printf "ratio Kestrin / bare: %.2fx   target <= 1.30x: %s\n", r, (r <= 1.3 ? "met" : "MISSED")
    printf "Kestrin RSS: %.1f MB   target < 40 MB: %s\n", m, (m < 40 ? "met" : "MISSED")
  }'
fi
