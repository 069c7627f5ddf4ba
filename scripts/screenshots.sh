#!/usr/bin/env bash
# Makes the user guide's pictures of the real window, docs/screenshots/*.png: builds what it needs, starts
# the virtual board with the demo images of scripts/demo.sh, and runs the window under Xvfb through a tour
# of reading, burning, comparing, blank-checking and erasing (tools/screenshots). Replaces the pictures
# only when the whole tour succeeded; run it again after changing the window.
#   scripts/screenshots.sh [BUILD_DIR]      (default build/release, the build of make release)
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=${1:-$root/build/release}
out="$root/docs/screenshots"

"$root/scripts/install-deps.sh"
if [ ! -f "$build/build.ninja" ]; then
    cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DFENRO_BENCH=ON
fi
cmake --build "$build" --target Fenro fenro-board-sim fenro-screenshots
sim="$build/tools/board-sim/fenro-board-sim"
tour="$build/tools/screenshots/fenro-screenshots"

dir=$(mktemp -d "${TMPDIR:-/tmp}/fenro-screenshots.XXXXXX")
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

# The same demo images as scripts/demo.sh, so the pictures show what make demo shows.
# K556RT4 (256 x 4 bits): a staircase of nibbles.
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

"$sim" --image "K556RT4=$dir/k556rt4.bin" --image "AT28C16=$dir/at28c16.bin" >"$dir/port.txt" &
sim_pid=$!
for ((tries = 0; tries < 100; tries++)); do
    if [ -s "$dir/port.txt" ]; then
        break
    fi
    if ! kill -0 "$sim_pid" 2>/dev/null; then
        sim_pid=""
        echo "screenshots: the virtual board did not start" >&2
        exit 1
    fi
    sleep 0.1
done
port=$(head -n 1 "$dir/port.txt")
if [ -z "$port" ]; then
    echo "screenshots: the virtual board did not report its port" >&2
    exit 1
fi

# A plain X server of a fixed size with a window manager to put frames and captions on the windows, Qt's
# own style and no desktop settings: the same pictures everywhere.
mkdir "$dir/shots"
env -u QT_STYLE_OVERRIDE -u QT_QPA_PLATFORMTHEME -u QT_SCALE_FACTOR -u QT_SCREEN_SCALE_FACTORS \
    -u QT_FONT_DPI QT_QPA_PLATFORM=xcb FENRO_EXTRA_PORTS="$port" \
    xvfb-run -a -s "-screen 0 1024x768x24 -dpi 96" bash -c '
        openbox --sm-disable >"$1/openbox.log" 2>&1 &
        wm=$!
        status=0
        "$2" "$1/shots" || status=$?
        kill -TERM "$wm" 2>/dev/null
        wait "$wm" 2>/dev/null
        exit "$status"' screenshots "$dir" "$tour"

mkdir -p "$out"
rm -f "$out"/*.png
mv "$dir/shots"/*.png "$out/"
echo "screenshots: $(ls "$out"/*.png | wc -l) pictures in $out"
