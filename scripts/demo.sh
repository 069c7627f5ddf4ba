#!/usr/bin/env bash
# Try Fenro without hardware: starts the virtual programmer board with a demo device of every type in its
# sockets and the window with the board's port listed first. The board stops and the temporary files go
# when the window closes.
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
echo "Each of its six sockets holds a demo image: choose the ROM type and Device > Read to buffer."
status=0
FENRO_EXTRA_PORTS="$dir/board" "$app" || status=$?
exit $status
