#!/usr/bin/env bash
# The Windows window under Wine against the virtual board on COM7, round by round side by side with
# fenro-cli.exe on the same board (a fresh board and a fresh start of Wine's server each round):
#   1. an AT28C64 read (8192 bytes) in the window at Fast pace, from the read command until the view shows
#      the chip and the status line says "Idle", on a board it is already connected to (the driver,
#      tests/windows/WindowCheck.cpp --bench, times it), against fenro-cli.exe's whole read of the same
#      board (its start, the hello and the read) and its read alone (less the time of Wine starting
#      fenro-cli.exe --version). Target: <= 1.2x.
#   2. a K556RT4 read (256 bytes) in the window with Fast pace off, one step a 10 ms tick, against the
#      nominal 256 bytes x 2 steps x 10 ms = 5.12 s: what Wine's timer gives.
# Every read's bytes are checked. Best of ROUNDS (default 3).
# Usage: bench/windows/window.sh [WINDOWS_BUILD [LINUX_BUILD]]   (defaults build/windows, build/release)
set -euo pipefail

here=$(cd "$(dirname "$0")/../.." && pwd)
windows=$(cd "${1:-$here/build/windows}" && pwd)
linux=$(cd "${2:-$here/build/release}" && pwd)
rounds=${ROUNDS:-3}
driver="$windows/tests/windows/fenro-window-check.exe"
fenro="$windows/Fenro.exe"
exe="$windows/fenro-cli.exe"
sim="$linux/tools/board-sim/fenro-board-sim"
for program in "$driver" "$fenro" "$exe" "$sim"; do
    [[ -f "$program" ]] || {
        echo "missing $program: cmake --build $windows --target Fenro fenro-cli fenro-window-check," \
            "and the Linux fenro-board-sim" >&2
        exit 1
    }
done

# All of it inside one display: Wine's first start on it makes the desktop the window needs.
if [[ -z "${FENRO_BENCH_DISPLAY:-}" ]]; then
    exec env FENRO_BENCH_DISPLAY=1 xvfb-run -a "$0" "$windows" "$linux"
fi

export WINEPREFIX="$windows/wine-bench-window" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
source "$(dirname "$0")/wine-work.sh"
head -c 8192 /dev/urandom >"$work/chip.bin"
head -c 256 /dev/urandom | od -An -v -tu1 | tr -s ' ' '\n' | awk 'NF { printf "%c", $1 % 16 }' >"$work/rt4.bin"

board() {
    [[ -n "$board_pid" ]] && kill "$board_pid" 2>/dev/null && wait "$board_pid" 2>/dev/null
    "$sim" --image "AT28C64=$work/chip.bin" --image "K556RT4=$work/rt4.bin" >"$work/port" 2>/dev/null &
    board_pid=$!
    for _ in $(seq 100); do [[ -s "$work/port" ]] && break; sleep 0.05; done
    wine reg add 'HKLM\Software\Wine\Ports' /v COM7 /d "$(head -n 1 "$work/port")" /f >/dev/null 2>&1
    wine reg delete 'HKCU\Software\Fenro' /f >/dev/null 2>&1 || true # Fast pace on, as at a first start
    wineserver -k 2>/dev/null || true
    wineserver -w
    wineserver -p60 >/dev/null 2>&1 # kept running, so that every timed run finds it ready
    wine "$exe" --version >/dev/null 2>&1 # Wine's first start is not timed
}
seconds() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.3f", b - a }'; }
min() { printf '%s\n' "$@" | sort -g | head -n 1; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", a / b }'; }

fast_runs=() tick_runs=() cli_runs=() read_runs=()
for round in $(seq "$rounds"); do
    board
    wine "$driver" --bench "$(winepath -w "$fenro")" "$(winepath -w "$work")" >"$work/window" 2>/dev/null ||
        { echo "the window's round failed:" >&2; cat "$work/window" >&2; exit 1; }
    fast_runs+=("$(awk '$1 == "fast" { print $2 }' "$work/window")")
    tick_runs+=("$(awk '$1 == "tick" { print $2 }' "$work/window")")

    board
    start=$(date +%s.%N)
    wine "$exe" --version >/dev/null 2>&1
    middle=$(date +%s.%N)
    rm -f "$work/cli.bin"
    wine "$exe" --quiet --yes --no-log --port COM7 --type AT28C64 read "$(winepath -w "$work/cli.bin")" \
        >/dev/null 2>"$work/err" || { echo "fenro-cli.exe failed: $(cat "$work/err")" >&2; exit 1; }
    end=$(date +%s.%N)
    cmp -s "$work/chip.bin" "$work/cli.bin" || { echo "fenro-cli.exe's file differs from the device" >&2; exit 1; }
    cli_runs+=("$(seconds "$middle" "$end")")
    read_runs+=("$(seconds "$middle" "$end" | awk -v s="$(seconds "$start" "$middle")" '{ printf "%.3f", $1 - s }')")
    echo "round $round: window Fast pace AT28C64 ${fast_runs[-1]} s; fenro-cli.exe ${cli_runs[-1]} s" \
        "(the read alone ${read_runs[-1]} s); window 10 ms tick K556RT4 ${tick_runs[-1]} s"
done

fast=$(min "${fast_runs[@]}")
cli=$(min "${cli_runs[@]}")
alone=$(min "${read_runs[@]}")
tick=$(min "${tick_runs[@]}")
echo "best of $rounds: AT28C64 read, window at Fast pace $fast s vs fenro-cli.exe $cli s ($(ratio "$fast" "$cli")x)," \
    "vs its read alone $alone s ($(ratio "$fast" "$alone")x); K556RT4 read at the 10 ms tick $tick s vs nominal" \
    "5.12 s ($(ratio "$tick" 5.12)x)"
