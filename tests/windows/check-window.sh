#!/bin/sh
# check-window.sh CHECK_EXE FENRO_EXE BOARD_SIM [WINEPREFIX]
# Runs the window check (WindowCheck.cpp) against Fenro.exe under Wine with its own Xvfb, the virtual board
# (the Linux build's fenro-board-sim) on a pseudo-terminal given to Wine as COM7, holding a random
# AT28C64. The Wine prefix is $WINEPREFIX, else the fourth argument, else a throwaway one; Wine makes it
# when it is missing.
set -eu
check=$1
fenro=$2
sim=$3
if [ ! -x "$sim" ]; then
    echo "no virtual board at $sim: build the Linux fenro-board-sim first (make test-windows does)" >&2
    exit 1
fi
throwaway=
if [ -z "${WINEPREFIX:-}" ]; then
    if [ $# -ge 4 ]; then
        WINEPREFIX=$4
    else
        WINEPREFIX=$(mktemp -d /tmp/fenro-wine.XXXXXX)
        throwaway=$WINEPREFIX
    fi
fi
# No Mono or Gecko download questions when Wine makes the prefix.
export WINEPREFIX WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
work=$(mktemp -d /tmp/fenro-window-check.XXXXXX)
sim_pid=
cleanup() {
    [ -n "$sim_pid" ] && kill "$sim_pid" 2>/dev/null
    if [ -n "$throwaway" ]; then
        wineserver -k 2>/dev/null || true
        rm -rf "$throwaway"
    fi
    rm -rf "$work"
}
trap cleanup EXIT
mkdir -p "$WINEPREFIX"

head -c 8192 /dev/urandom > "$work/chip.bin"
"$sim" --image "AT28C64=$work/chip.bin" > "$work/sim.out" 2> "$work/sim.err" &
sim_pid=$!
for _ in $(seq 50); do [ -s "$work/sim.out" ] && break; sleep 0.1; done
port=$(head -1 "$work/sim.out")

# The settings the window keeps would carry over from an earlier run: each run starts without them. The
# port list is made when Wine starts. All inside the display, or the Wine desktop that the first starts
# would have none.
xvfb-run -a sh -c '
    wine reg delete "HKCU\\Software\\Fenro" /f >/dev/null 2>&1
    wine reg add "HKLM\\Software\\Wine\\Ports" /v COM7 /d "$2" /f >/dev/null 2>&1
    wineserver -k 2>/dev/null; wineserver -w 2>/dev/null
    wine "$0" "$(winepath -w "$1")" "$(winepath -w "$3")"' \
    "$check" "$fenro" "$port" "$work/chip.bin"
