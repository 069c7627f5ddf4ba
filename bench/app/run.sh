#!/usr/bin/env bash
# Hex view: ShowBuffer of 65,536 bytes (model reset and one layout pass), an edit and its undo on that view,
# and a paste of 64 KiB of hex text; prints the medians. Targets: < 5 ms, < 1 ms, < 50 ms.
set -euo pipefail
build=${1:-build/release}
bench="$build/bench/app/fenro_app_bench"
if [ ! -x "$bench" ]; then
    echo "missing $bench (configure with -DFENRO_BENCH=ON)" >&2
    exit 1
fi
QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen} "$bench" --benchmark_repetitions=15 \
    --benchmark_report_aggregates_only=true 2>/dev/null |
    grep -E '_median' | awk '
        /ShowWholeBuffer/ { printf "ShowBuffer(65536) median: %s %s (target < 5 ms)\n", $2, $3 }
        /EditAndUndoOneByte/ { printf "Edit and undo of one byte on 65536 shown median: %s %s (target < 1 ms)\n", $2, $3 }
        /PasteWholeViewOfHexText/ { printf "Paste of 64 KiB of hex text median: %s %s (target < 50 ms)\n", $2, $3 }'
