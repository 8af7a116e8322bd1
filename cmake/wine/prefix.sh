#!/bin/sh
# prefix.sh create PREFIX: a fresh 64-bit wine prefix with a wine server kept running, so that
# the programs started in it afterwards start warm (under a second instead of about four).
# prefix.sh remove PREFIX: ends that prefix's wine server and deletes the prefix.
set -eu
action=$1
prefix=$2
set -a
# shellcheck source=cmake/wine/environment
. "$(dirname "$0")/environment"
set +a
export WINEPREFIX="$prefix"
# No display: wineboot would otherwise open its progress window on the user's screen.
unset DISPLAY WAYLAND_DISPLAY

stop_server() {
  if [ -d "$prefix" ]; then
    "$KESTRIN_WINESERVER" -k 2>/dev/null || true
    "$KESTRIN_WINESERVER" -w 2>/dev/null || true
  fi
}

case $action in
  create)
    stop_server
    rm -rf "$prefix"
    mkdir -p "$(dirname "$prefix")"
    "$KESTRIN_WINE" wineboot -i >/dev/null 2>&1
    "$KESTRIN_WINESERVER" -w
    if [ ! -f "$prefix/system.reg" ]; then
      echo "prefix.sh: wineboot made no prefix at $prefix" >&2
      exit 1
    fi
    # Kept alive until "remove" ends it; on its own standard streams, so that whoever reads this
    # script's output (CTest) sees their end now.
    "$KESTRIN_WINESERVER" -p </dev/null >/dev/null 2>&1
    # Wine's own background processes (services, plug and play, the desktop) start with the
    # first program and stay with the server. Started here, they hold none of a test's streams,
    # which a reader of those streams would otherwise wait on until the server ends.
    "$KESTRIN_WINE" wineboot </dev/null >/dev/null 2>&1
    ;;
  remove)
    stop_server
    rm -rf "$prefix"
    ;;
  *)
    echo "usage: prefix.sh create|remove PREFIX" >&2
    exit 2
    ;;
esac
