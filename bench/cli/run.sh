#!/usr/bin/env bash
# fenro-cli against the virtual board, whole runs timed side by side; each figure is a ratio:
#   1. AT28C64 read, default pace vs --paced (the window's pace: one step every 10 ms)
#   2. K556RT4 read from a board that sends a stray byte 0-100 ms after one answer in ten (a sequential
#      firmware, which holds a request that comes while it waits to send its stray), default pace vs --paced
#   3. AT28C64 read and burn on a line emulated at 115200 baud (--line-rate) vs the wire's own limit (and
#      the plain blocking client of 4 on the same line, which shows what the emulation itself costs here)
#   4. AT28C64 read over a pseudo-terminal vs a plain blocking write/read client on the same board
#   5. processor time while an answer is awaited until its 5 s time-out
#   6. AT28C64 auto program (burn --erase: erase, burn, verify; no check for this type) vs a plain read
# Every read must give the device's bytes; every burn must leave the file's bytes on the device.
# Usage: bench/cli/run.sh BUILD_DIR [SECTION...]   (a Release build; `make bench` passes build/release)
set -euo pipefail

build=$(cd "${1:?usage: $0 BUILD_DIR [SECTION...]}" && pwd)
shift
sections=${*:-1 2 3 4 5 6}
cli="$build/tools/cli/fenro-cli"
sim="$build/tools/board-sim/fenro-board-sim"
client="$build/bench/cli/fenro-blocking-client"
for program in "$cli" "$sim" "$client"; do
    [[ -x "$program" ]] || { echo "missing $program: build the Release tree first" >&2; exit 1; }
done

work=$(mktemp -d)
board_pid=
port=
cleanup() {
    [[ -n "$board_pid" ]] && kill "$board_pid" 2>/dev/null && wait "$board_pid" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT

head -c 8192 /dev/urandom >"$work/at28c64.bin"
head -c 256 /dev/urandom | od -An -v -tu1 | tr -s ' ' '\n' | awk 'NF { printf "%c", $1 % 16 }' >"$work/k556rt4.bin"
status=0

# board_start NAME [fenro-board-sim options...]: a fresh board; sets $port.
board_start() {
    local name=$1
    shift
    "$sim" --log "$work/$name.log" "$@" >"$work/$name.port" &
    board_pid=$!
    port=
    for _ in $(seq 100); do
        port=$(head -n 1 "$work/$name.port" 2>/dev/null || true)
        [[ -n "$port" ]] && break
        sleep 0.05
    done
    [[ -n "$port" ]] || { echo "the virtual board did not start" >&2; exit 1; }
}
board_stop() {
    kill "$board_pid"
    wait "$board_pid" || true
    board_pid=
}
# timed NAME COMMAND...: runs it, prints the seconds it took; its standard error goes to NAME.err.
timed() {
    local name=$1
    shift
    local start end
    start=$(date +%s.%N)
    "$@" 2>"$work/$name.err" || { echo "$name failed:" >&2; cat "$work/$name.err" >&2; exit 1; }
    end=$(date +%s.%N)
    echo "$start $end" | awk '{ printf "%.3f", $2 - $1 }'
}
# read_run NAME DEVICE_FILE ROW [board options...] -- [fenro-cli options...]: one read; prints its seconds.
read_run() {
    local name=$1 device=$2 row=$3
    shift 3
    local board=()
    while [[ $# -gt 0 && $1 != -- ]]; do board+=("$1"); shift; done
    shift
    board_start "$name" --image "$row=$device" "${board[@]}"
    timed "$name" "$cli" --quiet --yes --port "$port" --type "$row" "$@" read "$work/$name.bin"
    board_stop
    cmp -s "$device" "$work/$name.bin" || { echo "  $name: the file differs from the device" >&2; status=1; }
}
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", a / b }'; }
min() { printf '%s\n' "$@" | sort -g | head -n 1; }
rounds=${ROUNDS:-3} # sections 3, 4 and 6 take the best of this many rounds (ROUNDS), the runs of a round side by side
check() { # check RATIO OP TARGET
    awk -v r="$1" -v t="$3" -v op="$2" 'BEGIN { exit !(op == "<=" ? r <= t : r >= t) }' ||
        { echo "  below the target" >&2; status=1; }
}

for section in $sections; do
case $section in
1)
    echo "1. AT28C64 read (8192 bytes), default pace vs --paced"
    prompt=$(read_run prompt "$work/at28c64.bin" AT28C64 --)
    echo "  --paced takes about 164 s (two 10 ms steps a byte)..."
    paced=$(read_run paced "$work/at28c64.bin" AT28C64 -- --paced)
    cmp -s "$work/prompt.log" "$work/paced.log" || { echo "  the request logs differ" >&2; status=1; }
    r=$(ratio "$paced" "$prompt")
    echo "  default ${prompt} s, --paced ${paced} s: ${r}x faster, identical bytes and requests (target: >= 20x)"
    check "$r" ">=" 20
    ;;
2)
    echo "2. K556RT4 read (256 bytes), a stray byte 0-100 ms after one answer in ten, default pace vs --paced"
    strays=(--stray-random-ms 0-100 --stray-chance 10 --sequential --seed 7)
    prompt=$(read_run stray-prompt "$work/k556rt4.bin" K556RT4 "${strays[@]}" --)
    paced=$(read_run stray-paced "$work/k556rt4.bin" K556RT4 "${strays[@]}" -- --paced)
    r=$(ratio "$prompt" "$paced")
    echo "  default ${prompt} s, --paced ${paced} s: ratio ${r}, both files equal to the device"
    ;;
3)
    echo "3. AT28C64 on a line emulated at 115200 baud vs the wire's limit (11 bits a character), best of $rounds"
    wire_read=$(awk 'BEGIN { printf "%.3f", 8192 * 4 * 11 / 115200 }')
    wire_burn=$(awk 'BEGIN { printf "%.3f", 8192 * 5 * 11 / 115200 }')
    reads=() burns=() clients=()
    for _ in $(seq $rounds); do
        reads+=("$(read_run line-read "$work/at28c64.bin" AT28C64 --line-rate 115200 --)")
        board_start line-burn --line-rate 115200 --dump "AT28C64=$work/burned.bin"
        burns+=("$(timed line-burn "$cli" --quiet --yes --no-verify --port "$port" --type AT28C64 burn "$work/at28c64.bin")")
        board_stop
        cmp -s "$work/at28c64.bin" "$work/burned.bin" || { echo "  the burned device differs" >&2; status=1; }
        # The emulation's own cost on this machine: the plain blocking client on the same line.
        board_start line-client --image "AT28C64=$work/at28c64.bin" --line-rate 115200
        clients+=("$(timed line-client "$client" "$port" 8192 "$work/line-client.bin")")
        board_stop
    done
    t=$(min "${reads[@]}")
    c=$(min "${clients[@]}")
    r=$(ratio "$t" "$wire_read")
    echo "  read  ${t} s vs ${wire_read} s: ${r}x the wire limit (target: <= 1.10x)"
    check "$r" "<=" 1.10
    echo "  (the plain blocking client on the same line: ${c} s, $(ratio "$c" "$wire_read")x; fenro-cli/client $(ratio "$t" "$c")x)"
    t=$(min "${burns[@]}")
    r=$(ratio "$t" "$wire_burn")
    echo "  burn  ${t} s vs ${wire_burn} s: ${r}x the wire limit (target: <= 1.10x)"
    check "$r" "<=" 1.10
    ;;
4)
    echo "4. AT28C64 read over a pseudo-terminal, fenro-cli vs a plain blocking write/read client, best of $rounds"
    reads=() clients=()
    for _ in $(seq $rounds); do
        reads+=("$(read_run pty-cli "$work/at28c64.bin" AT28C64 --)")
        board_start pty-client --image "AT28C64=$work/at28c64.bin"
        clients+=("$(timed pty-client "$client" "$port" 8192 "$work/pty-client.bin")")
        board_stop
        cmp -s "$work/at28c64.bin" "$work/pty-client.bin" || { echo "  the client's file differs" >&2; status=1; }
    done
    t=$(min "${reads[@]}")
    c=$(min "${clients[@]}")
    r=$(ratio "$t" "$c")
    printf '  fenro-cli %s s (%.0f us a byte), client %s s (%.0f us a byte): %sx (target: <= 1.15x)\n' \
        "$t" "$(awk -v t="$t" 'BEGIN { print t * 1e6 / 8192 }')" "$c" "$(awk -v t="$c" 'BEGIN { print t * 1e6 / 8192 }')" "$r"
    check "$r" "<=" 1.15
    ;;
5)
    echo "5. processor time while the answer to the first read never comes (time-out, proven once more)"
    board_start timeout --drop-read-at 0
    TIMEFORMAT='%R %U %S'
    times=$( { time "$cli" --quiet --port "$port" --type K556RT4 read "$work/timeout.bin" 2>"$work/timeout.err"; } 2>&1 ) || true
    board_stop
    grep -q "Timeout: Operation terminated!!!" "$work/timeout.err" || { echo "  no time-out" >&2; status=1; }
    cpu=$(echo "$times" | awk '{ printf "%.2f", 100 * ($2 + $3) / $1 }')
    echo "  $(echo "$times" | awk '{ printf "%.2f s waited, %.3f s of processor time", $1, $2 + $3 }'): ${cpu} % of a core (target: < 1 %)"
    check "$cpu" "<=" 1
    ;;
6)
    echo "6. AT28C64 auto program (burn --erase: erase, burn, verify) vs a plain read, default pace, best of $rounds"
    reads=() autos=()
    for _ in $(seq $rounds); do
        reads+=("$(read_run auto-read "$work/at28c64.bin" AT28C64 --)")
        board_start auto --dump "AT28C64=$work/auto.bin"
        autos+=("$(timed auto "$cli" --quiet --yes --erase --port "$port" --type AT28C64 burn "$work/at28c64.bin")")
        board_stop
        cmp -s "$work/at28c64.bin" "$work/auto.bin" || { echo "  the programmed device differs" >&2; status=1; }
    done
    t=$(min "${autos[@]}")
    c=$(min "${reads[@]}")
    r=$(ratio "$t" "$c")
    echo "  auto program ${t} s, read ${c} s: ${r}x (target: <= 3.3x)"
    check "$r" "<=" 3.3
    ;;
esac
done
exit $status
