#!/usr/bin/env bash
# The window against the virtual board, offscreen:
#   1. a whole K556RT4 read at the 10 ms tick, three times; prints each run, the median and its ratio to
#      the nominal 512 ticks x 10 ms = 5.12 s. Target: within 2 % of nominal.
#   2. an AT28C64 read at Fast pace vs fenro-cli's read of the same board, three rounds side by side
#      (target <= 1.2x), vs the tick's nominal 163.84 s (target >= 30x), and the window's processor time
#      while a fast read waits for a board that never answers (target < 1 % of a core).
# Usage: bench/e2e/run.sh BUILD_DIR   (a Release build with -DFENRO_BENCH=ON; `make bench` passes build/release)
set -euo pipefail
build=$(cd "${1:?usage: $0 BUILD_DIR}" && pwd)
bench="$build/bench/e2e/fenro_e2e_bench"
fast="$build/bench/e2e/fenro_fast_window_bench"
sim="$build/tools/board-sim/fenro-board-sim"
cli="$build/tools/cli/fenro-cli"
for program in "$bench" "$fast" "$sim" "$cli"; do
    [[ -x "$program" ]] || { echo "missing $program: build the Release tree with -DFENRO_BENCH=ON" >&2; exit 1; }
done
export QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen}
"$bench" "$sim" 3 2> >(grep -v XDG_RUNTIME_DIR >&2)
"$fast" "$sim" "$cli" 3 2> >(grep -v XDG_RUNTIME_DIR >&2)
