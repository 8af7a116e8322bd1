#!/bin/sh
# run.sh PREFIX PROGRAM [ARGUMENT...]: runs a Windows program under wine64 in the given prefix
# and exits with its exit code. wine64 is called directly: the /usr/bin/wine wrapper would pick a
# 32-bit loader if one were installed, and 32-bit code cannot run here.
set -eu
prefix=$1
shift
if [ ! -f "$prefix/system.reg" ]; then
  echo "run.sh: no wine prefix at $prefix (cmake/wine/prefix.sh create makes it)" >&2
  exit 125
fi
export WINEPREFIX="$prefix" WINEARCH=win64 WINEDLLOVERRIDES="mscoree,mshtml=" \
       WINEDEBUG="${WINEDEBUG:--all}"
exec /usr/lib/wine/wine64 "$@"
