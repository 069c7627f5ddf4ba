#!/bin/sh
# check-window.sh CHECK_EXE FENRO_EXE BOARD_SIM [WINEPREFIX]
# Runs the window check (WindowCheck.cpp) against Fenro.exe under Wine with its own Xvfb, the virtual board
# (the Linux build's fenro-board-sim) on a pseudo-terminal given to Wine as COM7, holding a random
# AT28C64 and K556RT4. The images the check burns into the AT28C64 and the AT28C16 must be what the board
# holds at its end (its dumps). The Wine prefix is $WINEPREFIX, else the fourth argument, else a throwaway one; Wine makes it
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
head -c 8192 /dev/urandom > "$work/burn.bin"
head -c 2048 /dev/urandom > "$work/auto.bin"
# A K556RT4 holds four bits a byte.
head -c 256 /dev/urandom | od -An -v -tu1 | tr -s ' ' '\n' | awk 'NF { printf "%c", $1 % 16 }' > "$work/rt4.bin"
"$sim" --image "AT28C64=$work/chip.bin" --image "K556RT4=$work/rt4.bin" --dump "AT28C64=$work/AT28C64.dump" \
    --dump "AT28C16=$work/AT28C16.dump" > "$work/sim.out" 2> "$work/sim.err" &
sim_pid=$!
for _ in $(seq 50); do [ -s "$work/sim.out" ] && break; sleep 0.1; done
port=$(head -1 "$work/sim.out")

# The settings the window keeps would carry over from an earlier run: each run starts without them. The
# port list is made when Wine starts. All inside the display, or the Wine desktop that the first starts
# would have none.
status=0
xvfb-run -a sh -c '
    wine reg delete "HKCU\\Software\\Fenro" /f >/dev/null 2>&1
    wine reg add "HKLM\\Software\\Wine\\Ports" /v COM7 /d "$2" /f >/dev/null 2>&1
    wineserver -k 2>/dev/null; wineserver -w 2>/dev/null
    wine "$0" "$(winepath -w "$1")" "$(winepath -w "$3")"' \
    "$check" "$fenro" "$port" "$work" || status=$?

# The board writes its devices when it stops.
kill "$sim_pid"
wait "$sim_pid" || { echo "FAILED: the virtual board's end: $(cat "$work/sim.err")"; status=1; }
sim_pid=
for device in AT28C64:burn AT28C16:auto; do
    if ! cmp -s "$work/${device#*:}.bin" "$work/${device%:*}.dump"; then
        echo "FAILED: the board's ${device%:*} does not hold ${device#*:}.bin"
        status=1
    fi
done
exit $status
