#!/bin/sh
# check-window.sh CHECK_EXE FENRO_EXE [WINEPREFIX]
# Runs the window check (WindowCheck.cpp) against Fenro.exe under Wine with its own Xvfb. The Wine prefix
# is $WINEPREFIX, else the third argument, else a throwaway one; Wine makes it when it is missing.
set -eu
check=$1
fenro=$2
throwaway=
if [ -z "${WINEPREFIX:-}" ]; then
    if [ $# -ge 3 ]; then
        WINEPREFIX=$3
    else
        WINEPREFIX=$(mktemp -d /tmp/fenro-wine.XXXXXX)
        throwaway=$WINEPREFIX
    fi
fi
# No Mono or Gecko download questions when Wine makes the prefix.
export WINEPREFIX WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
cleanup() {
    if [ -n "$throwaway" ]; then
        wineserver -k 2>/dev/null || true
        rm -rf "$throwaway"
    fi
}
trap cleanup EXIT
mkdir -p "$WINEPREFIX"
# The settings the window keeps would carry over from an earlier run: each run starts without them. Both
# inside the display, or the Wine desktop that the first starts would have none.
xvfb-run -a sh -c 'wine reg delete "HKCU\\Software\\Fenro" /f >/dev/null 2>&1; wine "$0" "$(winepath -w "$1")"' \
    "$check" "$fenro"
