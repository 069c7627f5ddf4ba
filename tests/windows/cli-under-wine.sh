#!/usr/bin/env bash
# fenro-cli.exe under Wine against the virtual board (the Linux build's fenro-board-sim) on a
# pseudo-terminal given to Wine as COM7. A fresh Wine prefix in the build folder; no window needed.
#   tests/windows/cli-under-wine.sh build/windows/fenro-cli.exe build/release/tools/board-sim/fenro-board-sim
set -uo pipefail

exe=$(realpath "$1")
sim=$(realpath "$2")
work=$(mktemp -d /tmp/fenro-wine-e2e-XXXXXX)
export WINEPREFIX="$(dirname "$exe")/wine-e2e" WINEDEBUG=-all
failures=0
sim_pid=""

cleanup() {
    [ -n "$sim_pid" ] && kill "$sim_pid" 2>/dev/null
    wineserver -k 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT

# Starts the board with the given options and gives its port to Wine as COM7.
board() {
    [ -n "$sim_pid" ] && kill "$sim_pid" 2>/dev/null && wait "$sim_pid" 2>/dev/null
    "$sim" "$@" > "$work/sim.out" 2> "$work/sim.err" &
    sim_pid=$!
    for _ in $(seq 50); do [ -s "$work/sim.out" ] && break; sleep 0.1; done
    wine reg add 'HKLM\Software\Wine\Ports' /v COM7 /d "$(head -1 "$work/sim.out")" /f > /dev/null 2>&1
    wineserver -k 2>/dev/null; wineserver -w 2>/dev/null
}

cli() { wine "$exe" --port COM7 --yes --no-log "$@"; }
winpath() { echo "Z:${1//\//\\}"; }

expect() { # expect NAME WANTED_STATUS GOT_STATUS
    if [ "$2" = "$3" ]; then echo "ok   $1"; else echo "FAIL $1: exit status $3, wanted $2"; failures=$((failures + 1)); fi
}

head -c 8192 /dev/urandom > "$work/chip.bin"
board --image "AT28C64=$work/chip.bin"

cli --type AT28C64 --quiet read "$(winpath "$work/кириллица.bin")" 2>/dev/null; expect "read" 0 $?
cmp -s "$work/chip.bin" "$work/кириллица.bin"; expect "read gives the chip's bytes" 0 $?

cli --type AT28C64 compare "$(winpath "$work/chip.bin")" 2>/dev/null; expect "compare, same" 0 $?
printf '\x00' | dd of="$work/other.bin" bs=1 count=0 2>/dev/null; cp "$work/chip.bin" "$work/other.bin"
printf '\x5a' | dd of="$work/other.bin" bs=1 seek=100 conv=notrunc 2>/dev/null
[ "$(xxd -s 100 -l 1 -p "$work/chip.bin")" = 5a ] && printf '\xa5' | dd of="$work/other.bin" bs=1 seek=100 conv=notrunc 2>/dev/null
cli --type AT28C64 compare "$(winpath "$work/other.bin")" 2>/dev/null; expect "compare, differs" 1 $?

cli --type AT28C64 erase 2>/dev/null; expect "erase" 0 $?
cli --type AT28C64 blank 2>/dev/null; expect "blank after erase" 0 $?

printf ':0400000001020304F2\r\n:00000001FF\r\n' > "$work/small.hex"
cli --type AT28C64 --format ihex burn "$(winpath "$work/small.hex")" 2>/dev/null; expect "burn Intel HEX" 0 $?
cli --type AT28C64 blank 2>/dev/null; expect "not blank after the burn" 1 $?

cli bin2text "$(winpath "$work/small.hex")" 2>/dev/null; expect "bin2text" 0 $?
grep -q $'\r$' "$work/small.txt"; expect "hex text has CR LF" 0 $?

board --silent
cli --type AT28C64 blank 2>/dev/null; expect "silent board" 2 $?

# A read under way: the hello and two read requests have reached the board, each sent once the answer
# before it had come (a read that waited for it), so no guess at how long Wine takes to start.
started() {
    for _ in $(seq 300); do
        [ -f "$work/requests.log" ] && [ "$(wc -l < "$work/requests.log")" -ge 3 ] && return 0
        sleep 0.1
    done
    return 1
}

# A board that answers late keeps a read running for minutes; meanwhile a second program is refused the
# port, and Ctrl+C (Wine turns SIGINT into the console's CTRL_C_EVENT) ends the read through its normal
# close: status 130 and no file, not even the temporary one beside it.
board --image "AT28C64=$work/chip.bin" --latency-ms 20 --log "$work/requests.log"
mkdir "$work/stopped"
wine "$exe" --port COM7 --type AT28C64 --no-log --quiet read "$(winpath "$work/stopped/image.bin")" 2>/dev/null &
slow=$!
started; expect "the slow read goes on" 0 $?
cli --type AT28C64 blank 2> "$work/busy.err"; status=$?
grep -q 'in use' "$work/busy.err"; expect "port in use is refused (status $status)" 0 $?
kill -INT "$slow"; wait "$slow"; expect "Ctrl+C ends the read" 130 $?
[ -z "$(ls -A "$work/stopped")" ]; expect "no file is left after Ctrl+C" 0 $?

# Russian texts, built into fenro-cli.exe: FENRO_LANGUAGE=ru chooses them whatever the user's language,
# FENRO_LANGUAGE=en the English ones; either way UTF-8 on standard error.
board --silent
FENRO_LANGUAGE=ru cli --type AT28C64 blank 2> "$work/ru.err"; status=$?
grep -q 'Программатор не найден!' "$work/ru.err" && [ "$status" = 2 ]; expect "Russian with FENRO_LANGUAGE=ru (status $status)" 0 $?
FENRO_LANGUAGE=en cli --type AT28C64 blank 2> "$work/en.err"; status=$?
grep -q 'Board not found!' "$work/en.err" && [ "$status" = 2 ]; expect "English with FENRO_LANGUAGE=en (status $status)" 0 $?

echo "$failures failed"
[ "$failures" -eq 0 ]
