#!/usr/bin/env bash
# BIN to TEXT and TEXT to BIN of one 64 MiB file, side by side with `xxd -p` and `xxd -r -p` on the same
# file. Whole runs are timed (wall clock, best of three); the conversions also flush their output to disk
# before renaming it into place, which xxd does not. Usage: run.sh RELEASE_BUILD_DIR [MiB]
set -euo pipefail
build=$1
mib=${2:-64}
bench="$build/bench/buffer/fenro_conversion_bench"
cmake --build "$build" --target fenro_conversion_bench >/dev/null
command -v xxd >/dev/null || { echo "xxd is not installed (apt-get install xxd)"; exit 1; }

work=$(mktemp -d "${TMPDIR:-/tmp}/fenro-conversion-bench.XXXXXX")
trap 'rm -rf "$work"' EXIT
head -c "$((mib * 1024 * 1024))" /dev/urandom >"$work/data.bin"

# Best wall-clock seconds of three runs of the command given.
best() {
    local best_time="" t start end
    for _ in 1 2 3; do
        start=$(date +%s.%N)
        "$@"
        end=$(date +%s.%N)
        t=$(awk -v s="$start" -v e="$end" 'BEGIN { printf "%.6f", e - s }')
        if [[ -z $best_time ]] || awk -v t="$t" -v b="$best_time" 'BEGIN { exit !(t < b) }'; then
            best_time=$t
        fi
    done
    awk -v t="$best_time" 'BEGIN { printf "%.3f", t }'
}

fenro_to_text() { "$bench" bin2txt "$work/data.bin"; }
xxd_to_text() { xxd -p "$work/data.bin" >"$work/xxd.txt"; }
t_fenro_text=$(best fenro_to_text)
t_xxd_text=$(best xxd_to_text)

# Both read back the same text: the one BIN to TEXT wrote (16 digits and CR LF a line).
cp "$work/data.txt" "$work/back.txt"
fenro_to_bin() { "$bench" txt2bin "$work/back.txt"; }
xxd_to_bin() { xxd -r -p "$work/data.txt" >"$work/xxd.bin"; }
t_fenro_bin=$(best fenro_to_bin)
t_xxd_bin=$(best xxd_to_bin)

cmp -s "$work/back.bin" "$work/data.bin" || { echo "TEXT to BIN did not give back the original bytes"; exit 1; }
cmp -s "$work/xxd.bin" "$work/data.bin" || { echo "xxd -r -p did not give back the original bytes"; exit 1; }

ratio() { awk -v ours="$1" -v theirs="$2" 'BEGIN { printf "%.1f", theirs / ours }'; }
echo "Conversion of a $mib MiB file (wall clock, best of 3):"
printf '  %-12s %10s %10s %16s\n' "" "fenro (s)" "xxd (s)" "xxd / fenro"
printf '  %-12s %10s %10s %15sx\n' "BIN to TEXT" "$t_fenro_text" "$t_xxd_text" "$(ratio "$t_fenro_text" "$t_xxd_text")"
printf '  %-12s %10s %10s %15sx\n' "TEXT to BIN" "$t_fenro_bin" "$t_xxd_bin" "$(ratio "$t_fenro_bin" "$t_xxd_bin")"

# Intel HEX and S-record of a 64 KiB image: medians of load, write and the checksums (target: load < 10 ms).
codec="$build/bench/buffer/fenro_image_codec_bench"
cmake --build "$build" --target fenro_image_codec_bench >/dev/null
echo "Image files of 64 KiB (median):"
"$codec" --benchmark_repetitions=9 --benchmark_report_aggregates_only=true 2>/dev/null |
    grep -E '_median' | awk '{ sub(/_median$/, "", $1); printf "  %-24s %8s %s\n", $1, $2, $3 }'
