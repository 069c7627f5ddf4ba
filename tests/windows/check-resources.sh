#!/bin/sh
# check-resources.sh CHECK_EXE [WINEPREFIX]
# Runs the resource check (ResourceCheck.cpp) under Wine with its own Xvfb: the dialogs need a display.
# The Wine prefix is $WINEPREFIX, else the second argument, else a throwaway one; Wine makes it when it is
# missing.
set -eu
exe=$1
throwaway=
if [ -z "${WINEPREFIX:-}" ]; then
    if [ $# -ge 2 ]; then
        WINEPREFIX=$2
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
xvfb-run -a wine "$exe"
