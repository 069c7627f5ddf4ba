# Sourced by the Windows benchmarks after WINEPREFIX is set: a work folder, the board's process and the
# Wine server ended on exit, and the prefix made once.
work=$(mktemp -d)
board_pid=
cleanup() {
    [[ -n "$board_pid" ]] && kill "$board_pid" 2>/dev/null && wait "$board_pid" 2>/dev/null
    wineserver -k 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

[[ -d "$WINEPREFIX" ]] || { echo "a Wine prefix in $WINEPREFIX (once, about 30 s)" >&2; wineboot -i >/dev/null 2>&1; }
