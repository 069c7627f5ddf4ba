# Sourced by scripts/demo.sh and scripts/screenshots.sh: the virtual board with the demo images, so the
# pictures show what make demo shows.
#   open_demo_dir NAME                        makes a temporary folder (sets dir) and removes it, after
#                                             stopping the board, when the script ends
#   start_demo_board SIM DIR [SIM_OPTION...]   writes the images into DIR, starts the board and waits for
#                                             its port; sets demo_board_pid and demo_board_port
#   stop_demo_board                           stops it (safe to call when it did not start)

demo_board_pid=""
demo_board_port=""
dir=""

open_demo_dir() {
    dir=$(mktemp -d "${TMPDIR:-/tmp}/$1.XXXXXX")
    trap demo_cleanup EXIT
    trap 'exit 130' INT
    trap 'exit 143' TERM
}

demo_cleanup() {
    stop_demo_board
    if [ -n "$dir" ]; then
        rm -rf "$dir"
    fi
}

# Writes bytes given as numbers 0-255 to a file.
demo_write_bytes() {
    local file=$1 escapes="" escape value
    shift
    for value in "$@"; do
        printf -v escape '\\x%02x' "$value"
        escapes+=$escape
    done
    printf '%b' "$escapes" >"$file"
}

demo_write_images() {
    local dir=$1 i code
    # K556RT4 (256 x 4 bits): a staircase of nibbles, easy to spot in the hex view.
    local rt4=()
    for ((i = 0; i < 256; i++)); do
        rt4+=($(((i + i / 8) & 0x0F)))
    done
    demo_write_bytes "$dir/k556rt4.bin" "${rt4[@]}"

    # AT28C16 (2 KiB): a text banner, then every byte value in turn.
    local banner="FENRO DEMO IMAGE: AT28C16 (FL)  " at16=()
    for ((i = 0; i < ${#banner}; i++)); do
        printf -v code '%d' "'${banner:i:1}"
        at16+=("$code")
    done
    for ((i = ${#banner}; i < 2048; i++)); do
        at16+=($((i & 0xFF)))
    done
    demo_write_bytes "$dir/at28c16.bin" "${at16[@]}"
}

start_demo_board() {
    local sim=$1 dir=$2 tries
    shift 2
    demo_write_images "$dir"
    "$sim" "$@" --image "K556RT4=$dir/k556rt4.bin" --image "AT28C16=$dir/at28c16.bin" >"$dir/port.txt" &
    demo_board_pid=$!
    # The board prints its port once it is ready.
    for ((tries = 0; tries < 100; tries++)); do
        if [ -s "$dir/port.txt" ]; then
            break
        fi
        if ! kill -0 "$demo_board_pid" 2>/dev/null; then
            demo_board_pid=""
            echo "the virtual board did not start" >&2
            return 1
        fi
        sleep 0.1
    done
    demo_board_port=$(head -n 1 "$dir/port.txt")
    if [ -z "$demo_board_port" ]; then
        echo "the virtual board did not report its port" >&2
        return 1
    fi
}

stop_demo_board() {
    if [ -n "$demo_board_pid" ]; then
        kill -TERM "$demo_board_pid" 2>/dev/null || true
        wait "$demo_board_pid" 2>/dev/null || true
        demo_board_pid=""
    fi
}
