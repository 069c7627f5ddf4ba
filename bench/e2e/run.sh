#!/usr/bin/env bash
# A whole K556RT4 read through the window (offscreen) and its 10 ms timer against the virtual board, three
# times; prints each run, the median and its ratio to the nominal 512 ticks x 10 ms = 5.12 s.
# Target: within 2 % of nominal.
# Usage: bench/e2e/run.sh BUILD_DIR   (a Release build with -DFENRO_BENCH=ON; `make bench` passes build/release)
set -euo pipefail
build=$(cd "${1:?usage: $0 BUILD_DIR}" && pwd)
bench="$build/bench/e2e/fenro_e2e_bench"
sim="$build/tools/board-sim/fenro-board-sim"
for program in "$bench" "$sim"; do
    [[ -x "$program" ]] || { echo "missing $program: build the Release tree with -DFENRO_BENCH=ON" >&2; exit 1; }
done
QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen} "$bench" "$sim" 3 2> >(grep -v XDG_RUNTIME_DIR >&2)
