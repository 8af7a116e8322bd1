#!/bin/sh
# prefix.sh create PREFIX: a fresh 64-bit wine prefix with a wine server kept running, so that
# the programs started in it afterwards start warm (under a second instead of about four).
# prefix.sh remove PREFIX: ends that prefix's wine server and deletes the prefix.
set -eu
action=$1
prefix=$2
export WINEPREFIX="$prefix" WINEARCH=win64 WINEDLLOVERRIDES="mscoree,mshtml=" WINEDEBUG=-all
# No display: wineboot would otherwise open its progress window on the user's screen.
unset DISPLAY WAYLAND_DISPLAY

stop_server() {
  if [ -d "$prefix" ]; then
    /usr/lib/wine/wineserver -k 2>/dev/null || true
    /usr/lib/wine/wineserver -w 2>/dev/null || true
  fi
}

case $action in
  create)
    stop_server
    rm -rf "$prefix"
    mkdir -p "$(dirname "$prefix")"
    /usr/lib/wine/wine64 wineboot -i >/dev/null 2>&1
    /usr/lib/wine/wineserver -w
    if [ ! -f "$prefix/system.reg" ]; then
      echo "prefix.sh: wineboot made no prefix at $prefix" >&2
      exit 1
    fi
    # Kept alive until "remove" ends it; on its own standard streams, so that whoever reads this
    # script's output (CTest) sees their end now.
    /usr/lib/wine/wineserver -p </dev/null >/dev/null 2>&1
    # Wine's own background processes (services, plug and play, the desktop) start with the
    # first program and stay with the server. Started here, they hold none of a test's streams,
    # which a reader of those streams would otherwise wait on until the server ends.
    /usr/lib/wine/wine64 wineboot </dev/null >/dev/null 2>&1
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
