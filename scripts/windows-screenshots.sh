#!/usr/bin/env bash
# Makes the user guide's pictures of the Windows window, docs/screenshots/windows-*.png: builds Fenro.exe,
# the window driver (tests/windows/WindowCheck.cpp in its --screenshots mode) and the Linux virtual board,
# starts the board with the demo images of scripts/demo.sh on COM7, and runs the window under Wine in a
# virtual desktop of a fixed size on Xvfb (Wine draws the frames and captions itself: the same pictures
# everywhere). The driver copies the screen to BMP files, netpbm makes PNGs of them. Replaces the pictures
# only when the whole tour succeeded; run it again after changing the window.
#   scripts/windows-screenshots.sh [WINDOWS_BUILD [LINUX_BUILD]]   (default build/windows, build/release)
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
windows=${1:-$root/build/windows}
linux=${2:-$root/build/release}
out="$root/docs/screenshots"

"$root/scripts/install-deps.sh"
if [ ! -f "$windows/build.ninja" ]; then
    cmake -S "$root" -B "$windows" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-w64-x86_64.cmake" \
        -DCMAKE_BUILD_TYPE=Release
fi
if [ ! -f "$linux/build.ninja" ]; then
    cmake -S "$root" -B "$linux" -G Ninja -DCMAKE_BUILD_TYPE=Release -DFENRO_BENCH=ON
fi
cmake --build "$windows" --target Fenro fenro-window-check
cmake --build "$linux" --target fenro-board-sim
fenro="$windows/Fenro.exe"
driver="$windows/tests/windows/fenro-window-check.exe"

source "$root/scripts/demo-board.sh"
open_demo_dir fenro-windows-screenshots
start_demo_board "$linux/tools/board-sim/fenro-board-sim" "$dir"

# A prefix of its own, made afresh: no settings of an earlier run, Fast pace on as at a first start.
export WINEPREFIX="$dir/wine" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
mkdir "$dir/shots"
xvfb-run -a -s "-screen 0 1024x768x24 -dpi 96" sh -c '
    wineboot -i >/dev/null 2>&1
    wine reg add "HKLM\\Software\\Wine\\Ports" /v COM7 /d "$1" /f >/dev/null 2>&1
    wine reg add "HKCU\\Software\\Wine\\Explorer" /v Desktop /d Fenro /f >/dev/null 2>&1
    wine reg add "HKCU\\Software\\Wine\\Explorer\\Desktops" /v Fenro /d 800x600 /f >/dev/null 2>&1
    wineserver -k 2>/dev/null; wineserver -w 2>/dev/null
    status=0
    wine "$2" --screenshots "$(winepath -w "$3")" "$(winepath -w "$4")" || status=$?
    wineserver -k 2>/dev/null
    exit $status' \
    screenshots "$demo_board_port" "$driver" "$fenro" "$dir/shots"

for bmp in "$dir/shots"/*.bmp; do
    bmptopnm "$bmp" 2>/dev/null | pnmtopng -compression 9 >"${bmp%.bmp}.png"
done
mkdir -p "$out"
rm -f "$out"/windows-*.png
mv "$dir/shots"/*.png "$out/"
echo "windows screenshots: $(ls "$out"/windows-*.png | wc -l) pictures in $out"
