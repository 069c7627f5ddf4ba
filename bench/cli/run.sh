#!/usr/bin/env bash
# Reads an AT28C64 (8192 bytes) from the virtual board with fenro-cli twice, at its default pace and with
# --paced (the window's pace: one step every 10 ms), and prints both times and the speed-up. Both runs
# must give the device's bytes and the same request log.
# Usage: bench/cli/run.sh BUILD_DIR   (a Release build; `make bench` passes build/release)
set -euo pipefail

build=$(cd "${1:?usage: $0 BUILD_DIR}" && pwd)
cli="$build/tools/cli/fenro-cli"
sim="$build/tools/board-sim/fenro-board-sim"
for program in "$cli" "$sim"; do
    [[ -x "$program" ]] || { echo "missing $program: build the Release tree first" >&2; exit 1; }
done

work=$(mktemp -d)
board_pid=
cleanup() {
    [[ -n "$board_pid" ]] && kill "$board_pid" 2>/dev/null && wait "$board_pid" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT

head -c 8192 /dev/urandom >"$work/device.bin"

# run NAME [fenro-cli options...]: one read against a fresh board; prints the seconds it took.
run() {
    local name=$1
    shift
    "$sim" --image "AT28C64=$work/device.bin" --log "$work/$name.log" >"$work/$name.port" &
    board_pid=$!
    local port=
    for _ in $(seq 100); do
        port=$(head -n 1 "$work/$name.port" 2>/dev/null || true)
        [[ -n "$port" ]] && break
        sleep 0.05
    done
    [[ -n "$port" ]] || { echo "the virtual board did not start" >&2; exit 1; }
    local start end
    start=$(date +%s.%N)
    "$cli" --quiet --port "$port" --type AT28C64 "$@" read "$work/$name.bin" 2>"$work/$name.err" ||
        { echo "fenro-cli $name failed:" >&2; cat "$work/$name.err" >&2; exit 1; }
    end=$(date +%s.%N)
    kill "$board_pid"
    wait "$board_pid" || true
    board_pid=
    echo "$start $end" | awk '{ printf "%.3f", $2 - $1 }'
}

echo "fenro-cli: read of an AT28C64 (8192 bytes) from the virtual board"
prompt=$(run prompt)
printf '  default pace  %8.3f s  %7.0f bytes/s\n' "$prompt" "$(awk -v t="$prompt" 'BEGIN { print 8192 / t }')"
echo "  --paced takes about 164 s (two 10 ms steps a byte)..."
paced=$(run paced --paced)
printf '  --paced       %8.3f s  %7.0f bytes/s\n' "$paced" "$(awk -v t="$paced" 'BEGIN { print 8192 / t }')"

status=0
for name in prompt paced; do
    cmp -s "$work/device.bin" "$work/$name.bin" || { echo "  $name: the file differs from the device" >&2; status=1; }
done
cmp -s "$work/prompt.log" "$work/paced.log" || { echo "  the request logs differ" >&2; status=1; }
[[ $status -eq 0 ]] && echo "  output: identical to the device in both runs; request logs identical ($(wc -l <"$work/prompt.log") requests)"

speedup=$(awk -v p="$prompt" -v q="$paced" 'BEGIN { printf "%.1f", q / p }')
echo "  speed-up: ${speedup}x (target: at least 20x)"
awk -v s="$speedup" 'BEGIN { exit !(s >= 20) }' || { echo "  below the target" >&2; status=1; }
exit $status
