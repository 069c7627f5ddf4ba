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

source "$root/scripts/demo-board.sh"
open_demo_dir fenro-screenshots

start_demo_board "$sim" "$dir"
port=$demo_board_port

# A plain X server of a fixed size with a window manager to put frames and captions on the windows, Qt's
# own style and no desktop settings: the same pictures everywhere.
mkdir "$dir/shots"
env -u QT_STYLE_OVERRIDE -u QT_QPA_PLATFORMTHEME -u QT_SCALE_FACTOR -u QT_SCREEN_SCALE_FACTORS \
    -u QT_FONT_DPI QT_QPA_PLATFORM=xcb FENRO_EXTRA_PORTS="$port" \
    xvfb-run -a -s "-screen 0 1024x768x24 -dpi 96" bash -c '
        openbox --sm-disable >"$1/openbox.log" 2>&1 &
        wm=$!
        sleep 1 # let the window manager take the screen first, or it may never frame the window
        status=0
        "$2" "$1/shots" || status=$?
        kill -TERM "$wm" 2>/dev/null
        wait "$wm" 2>/dev/null
        exit "$status"' screenshots "$dir" "$tour"

mkdir -p "$out"
rm -f "$out"/*.png
mv "$dir/shots"/*.png "$out/"
echo "screenshots: $(ls "$out"/*.png | wc -l) pictures in $out"
