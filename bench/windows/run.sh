#!/usr/bin/env bash
# fenro-cli.exe under Wine vs the Linux fenro-cli: an AT28C64 read (8192 bytes) from the same virtual board
# (fenro-board-sim on a pseudo-terminal, given to Wine as COM7), whole runs timed side by side, best of N.
# Wine's own start is timed too (fenro-cli.exe --version), so the read alone can be told from it. Every
# read must give the device's bytes.
# Usage: bench/windows/run.sh [WINDOWS_BUILD [LINUX_BUILD]]   (defaults build/windows, build/release)
#   ROUNDS=N   rounds (default 5); EXE=path   another fenro-cli.exe to time in the same rounds (A/B)
#   PROBE=1    also where a byte's time goes: bench/windows/PortProbe.cpp's figures for each serial call
set -euo pipefail

here=$(cd "$(dirname "$0")/../.." && pwd)
windows=$(cd "${1:-$here/build/windows}" && pwd)
linux=$(cd "${2:-$here/build/release}" && pwd)
rounds=${ROUNDS:-5}
exe="$windows/fenro-cli.exe"
cli="$linux/tools/cli/fenro-cli"
sim="$linux/tools/board-sim/fenro-board-sim"
for program in "$exe" "$cli" "$sim" ${EXE:+"$EXE"}; do
    [[ -x "$program" || -f "$program" ]] || { echo "missing $program: make windows release first" >&2; exit 1; }
done

export WINEPREFIX="$windows/wine-bench" WINEDEBUG=-all
source "$(dirname "$0")/wine-work.sh"
head -c 8192 /dev/urandom >"$work/chip.bin"

# A fresh board for each run; its port becomes COM7 (Wine reads the port list when its server starts).
board() {
    [[ -n "$board_pid" ]] && kill "$board_pid" 2>/dev/null && wait "$board_pid" 2>/dev/null
    "$sim" --image "AT28C64=$work/chip.bin" >"$work/port" 2>/dev/null &
    board_pid=$!
    for _ in $(seq 100); do [[ -s "$work/port" ]] && break; sleep 0.05; done
    port=$(head -n 1 "$work/port")
    wine reg add 'HKLM\Software\Wine\Ports' /v COM7 /d "$port" /f >/dev/null 2>&1
    wineserver -k 2>/dev/null || true
    wineserver -w
    wineserver -p60 >/dev/null 2>&1 # kept running, so that every timed run finds it ready
    wine "$exe" --version >/dev/null 2>&1 # Wine's first start in the prefix is not timed
}
# timed OUT COMMAND...: runs it, prints its seconds; the read's file must be the device.
timed() {
    local out=$1
    shift
    rm -f "$out"
    local start end
    start=$(date +%s.%N)
    "$@" >/dev/null 2>"$work/err" || { echo "failed: $*" >&2; cat "$work/err" >&2; exit 1; }
    end=$(date +%s.%N)
    if [[ -n "$out" ]] && ! cmp -s "$work/chip.bin" "$out"; then
        echo "the file of $* differs from the device" >&2
        exit 1
    fi
    awk -v a="$start" -v b="$end" 'BEGIN { printf "%.3f", b - a }'
}
min() { printf '%s\n' "$@" | sort -g | head -n 1; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", a / b }'; }
winpath() { echo "Z:${1//\//\\}"; }

linux_runs=() wine_runs=() start_runs=() other_runs=()
for round in $(seq "$rounds"); do
    board
    linux_runs+=("$(timed "$work/linux.bin" "$cli" --quiet --yes --no-log --port "$port" --type AT28C64 read "$work/linux.bin")")
    start_runs+=("$(timed "" wine "$exe" --version)")
    wine_runs+=("$(timed "$work/wine.bin" wine "$exe" --quiet --yes --no-log --port COM7 --type AT28C64 read "$(winpath "$work/wine.bin")")")
    if [[ -n "${EXE:-}" ]]; then
        other_runs+=("$(timed "$work/other.bin" wine "$EXE" --quiet --yes --no-log --port COM7 --type AT28C64 read "$(winpath "$work/other.bin")")")
    fi
    echo "round $round: Linux ${linux_runs[-1]} s, Wine ${wine_runs[-1]} s (its start ${start_runs[-1]} s)${EXE:+, $EXE ${other_runs[-1]} s}"
done

linux_best=$(min "${linux_runs[@]}")
wine_best=$(min "${wine_runs[@]}")
start_best=$(min "${start_runs[@]}")
read_best=$(awk -v a="$wine_best" -v b="$start_best" 'BEGIN { printf "%.3f", a - b }')
echo "AT28C64 read, best of $rounds: Linux fenro-cli $linux_best s; fenro-cli.exe under Wine $wine_best s" \
    "($(ratio "$wine_best" "$linux_best")x), of which Wine's start $start_best s; the read alone $read_best s" \
    "($(ratio "$read_best" "$linux_best")x)"
if [[ -n "${PROBE:-}" ]]; then
    cmake --build "$windows" --target fenro-port-probe >/dev/null
    board
    wine "$windows/bench/windows/fenro-port-probe.exe" COM7 2000 calls reset parts leanparts second 2>/dev/null
fi
if [[ -n "${EXE:-}" ]]; then
    other_best=$(min "${other_runs[@]}")
    echo "  $EXE: $other_best s ($(ratio "$other_best" "$linux_best")x)"
fi
