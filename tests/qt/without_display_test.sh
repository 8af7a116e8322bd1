#!/bin/sh
# Kestrin started with no display: exit code 1 and exactly one line on standard error.
set -u
kestrin=$1
err=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$kestrin" 2>&1 >/dev/null)
code=$?
lines=$(printf '%s\n' "$err" | wc -l)
echo "exit code $code, standard error: $err"
[ "$code" -eq 1 ] && [ "$lines" -eq 1 ] && [ -n "$err" ]
