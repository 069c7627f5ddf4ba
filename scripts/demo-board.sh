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

# The bytes of a text, as numbers.
demo_text_bytes() {
    local text=$1 i code
    for ((i = 0; i < ${#text}; i++)); do
        printf -v code '%d' "'${text:i:1}"
        printf '%s ' "$code"
    done
}

# Every socket holds a device with something to look at; each type shows a different kind of content.
demo_write_images() {
    local dir=$1 i
    # K556RT4 (256 x 4 bits): a staircase of nibbles, easy to spot in the hex view.
    local rt4=()
    for ((i = 0; i < 256; i++)); do
        rt4+=($(((i + i / 8) & 0x0F)))
    done
    demo_write_bytes "$dir/k556rt4.bin" "${rt4[@]}"

    # K556RT5 (512 bytes): one period of a sine wave, the lookup table of a signal generator.
    local rt5
    read -ra rt5 <<<"$(awk 'BEGIN { for (i = 0; i < 512; i++) printf "%d ", int(127.5 + 127.5 * sin(2 * 3.14159265358979 * i / 512) + 0.5) }')"
    demo_write_bytes "$dir/k556rt5.bin" "${rt5[@]}"

    # i2716 (2 KiB): text in its first half ("Show text" reads it), the second half never programmed
    # (0xFF), as an EPROM holding a short message table looks.
    local verse="FENRO DEMO IMAGE: i2716 (UV 24V). The quick brown fox jumps over the lazy dog. "
    local i2716=() text
    read -ra text <<<"$(demo_text_bytes "$verse")"
    for ((i = 0; i < 1024; i++)); do
        i2716+=("${text[i % ${#text[@]}]}")
    done
    for ((i = 1024; i < 2048; i++)); do
        i2716+=(255)
    done
    demo_write_bytes "$dir/i2716.bin" "${i2716[@]}"

    # i2764 (8 KiB): laid out like the firmware of a small 6502 computer: code at the start, a copyright
    # line, unprogrammed 0xFF, and the NMI, reset and IRQ vectors in the last six bytes.
    local i2764=(120 216 162 255 154 169 0 141 0 2 173 0 2 201 90 208 249 76 17 224)
    read -ra text <<<"$(demo_text_bytes "(C) FENRO DEMO IMAGE: i2764 (UV 12V)")"
    i2764+=("${text[@]}")
    for ((i = ${#i2764[@]}; i < 8186; i++)); do
        i2764+=(255)
    done
    i2764+=(0 224 0 224 0 224) # every vector points at 0xE000, the ROM's start in the 6502's map
    demo_write_bytes "$dir/i2764.bin" "${i2764[@]}"

    # AT28C16 (2 KiB): a text banner, then every byte value in turn.
    local at16
    read -ra at16 <<<"$(demo_text_bytes "FENRO DEMO IMAGE: AT28C16 (FL)  ")"
    for ((i = ${#at16[@]}; i < 2048; i++)); do
        at16+=($((i & 0xFF)))
    done
    demo_write_bytes "$dir/at28c16.bin" "${at16[@]}"

    # AT28C64 (8 KiB): every 16-bit word holds its own word address, low byte first: the test pattern
    # that shows a stuck or swapped address line.
    local at64=()
    for ((i = 0; i < 4096; i++)); do
        at64+=($((i & 0xFF)) $((i >> 8)))
    done
    demo_write_bytes "$dir/at28c64.bin" "${at64[@]}"
}

start_demo_board() {
    local sim=$1 dir=$2 tries
    shift 2
    demo_write_images "$dir"
    "$sim" "$@" --image "K556RT4=$dir/k556rt4.bin" --image "K556RT5=$dir/k556rt5.bin" \
        --image "i2716=$dir/i2716.bin" --image "i2764=$dir/i2764.bin" \
        --image "AT28C16=$dir/at28c16.bin" --image "AT28C64=$dir/at28c64.bin" >"$dir/port.txt" &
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
