#!/bin/sh
# run.sh PREFIX PROGRAM [ARGUMENT...]: runs a Windows program under wine64 in the given prefix
# and exits with its exit code, with the wine settings of ./environment (a WINEDEBUG given from
# outside is kept, to debug a test).
set -eu
prefix=$1
shift
if [ ! -f "$prefix/system.reg" ]; then
  echo "run.sh: no wine prefix at $prefix (cmake/wine/prefix.sh create makes it)" >&2
  exit 125
fi
debug=${WINEDEBUG:-}
set -a
# shellcheck source=cmake/wine/environment
. "$(dirname "$0")/environment"
set +a
export WINEPREFIX="$prefix" WINEDEBUG="${debug:-$WINEDEBUG}"
exec "$KESTRIN_WINE" "$@"
