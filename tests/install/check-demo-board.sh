#!/usr/bin/env bash
# The virtual board of make demo (scripts/demo-board.sh) holds a device of every ROM type, each with data
# on it: fenro-cli reads back the image written for it, and none of them is blank.
#   check-demo-board.sh FENRO-BOARD-SIM FENRO-CLI
set -uo pipefail
sim=$1
cli=$2
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)

# shellcheck disable=SC1091
source "$root/scripts/demo-board.sh"
open_demo_dir fenro-demo-check
start_demo_board "$sim" "$dir" || exit 1

status=0
images=(k556rt4 k556rt5 i2716 i2764 at28c16 at28c64)
for row in 0 1 2 3 4 5; do
    image="$dir/${images[row]}.bin"
    if ! "$cli" --port "$demo_board_port" --type "$row" --no-log --quiet read "$dir/read-$row.bin" 2>"$dir/err"; then
        echo "type $row: the read failed: $(cat "$dir/err")"
        status=1
    elif ! cmp -s "$image" "$dir/read-$row.bin"; then
        echo "type $row: the device does not hold ${images[row]}.bin"
        status=1
    fi
    "$cli" --port "$demo_board_port" --type "$row" --no-log --quiet blank >/dev/null 2>&1
    if [ $? -ne 1 ]; then
        echo "type $row: the device is blank or the blank check failed"
        status=1
    fi
done

if [ $status -eq 0 ]; then
    echo "the demo board holds data in all six sockets"
fi
exit $status
