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

source "$(dirname "${BASH_SOURCE[0]}")/demo-board.sh"
open_demo_dir fenro-demo

start_demo_board "$sim" "$dir" --link "$dir/board"

echo "Virtual board on $demo_board_port, listed as $dir/board."
echo "Its K556RT4 and AT28C16 hold demo images; the other sockets hold blank devices."
status=0
FENRO_EXTRA_PORTS="$dir/board" "$app" || status=$?
exit $status
