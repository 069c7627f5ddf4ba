#!/usr/bin/env bash
# Try Fenro without hardware: starts the virtual programmer board with two demo devices in its sockets
# (a K556RT4 and an AT28C16) and the window with the board's port listed first. The board stops and the
# temporary files go when the window closes.
#   scripts/demo.sh BUILD_DIR      (make demo uses build/release)
set -euo pipefail

build=${1:-build/release}
sim="$build/tools/board-sim/fenro-board-sim"
app="$build/src/app/Fenro"
for program in "$sim" "$app"; do
    if [ ! -x "$program" ]; then
        echo "demo: $program is missing; build first (make release)" >&2
        exit 1
    fi
done

dir=$(mktemp -d "${TMPDIR:-/tmp}/fenro-demo.XXXXXX")
sim_pid=""
cleanup() {
    if [ -n "$sim_pid" ]; then
        kill -TERM "$sim_pid" 2>/dev/null || true
        wait "$sim_pid" 2>/dev/null || true
    fi
    rm -rf "$dir"
}
trap cleanup EXIT
trap 'exit 130' INT
trap 'exit 143' TERM

# Writes bytes given as numbers 0-255 to a file.
write_bytes() {
    local file=$1 escapes="" escape value
    shift
    for value in "$@"; do
        printf -v escape '\\x%02x' "$value"
        escapes+=$escape
    done
    printf '%b' "$escapes" >"$file"
}

# K556RT4 (256 x 4 bits): a staircase of nibbles, easy to spot in the hex view.
rt4=()
for ((i = 0; i < 256; i++)); do
    rt4+=($(((i + i / 8) & 0x0F)))
done
write_bytes "$dir/k556rt4.bin" "${rt4[@]}"

# AT28C16 (2 KiB): a text banner, then every byte value in turn.
banner="FENRO DEMO IMAGE: AT28C16 (FL)  "
at16=()
for ((i = 0; i < ${#banner}; i++)); do
    printf -v code '%d' "'${banner:i:1}"
    at16+=("$code")
done
for ((i = ${#banner}; i < 2048; i++)); do
    at16+=($((i & 0xFF)))
done
write_bytes "$dir/at28c16.bin" "${at16[@]}"

"$sim" --link "$dir/board" --image "K556RT4=$dir/k556rt4.bin" --image "AT28C16=$dir/at28c16.bin" \
    >"$dir/port.txt" &
sim_pid=$!

# The board prints its port once it is ready.
for ((tries = 0; tries < 100; tries++)); do
    if [ -s "$dir/port.txt" ]; then
        break
    fi
    if ! kill -0 "$sim_pid" 2>/dev/null; then
        sim_pid=""
        echo "demo: the virtual board did not start" >&2
        exit 1
    fi
    sleep 0.1
done
if [ ! -s "$dir/port.txt" ]; then
    echo "demo: the virtual board did not report its port" >&2
    exit 1
fi

echo "Virtual board on $(head -n 1 "$dir/port.txt"), listed as $dir/board."
echo "Its K556RT4 and AT28C16 hold demo images; the other sockets hold blank devices."
status=0
FENRO_EXTRA_PORTS="$dir/board" "$app" || status=$?
exit $status
