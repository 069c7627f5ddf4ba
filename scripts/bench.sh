#!/usr/bin/env bash
# Runs every benchmark area's bench/<area>/run.sh with the Release build directory; an area whose figures
# miss their target does not keep the others from running. bench/windows runs when build/windows exists
# (make windows).
set -uo pipefail
build=${1:-build/release}
build=$(cd "$build" && pwd)
cd "$(dirname "$0")/.."
status=0
for run in bench/*/run.sh; do
    area=${run%/run.sh}
    if [[ $area == bench/windows ]]; then
        [[ -d build/windows ]] || continue
        echo "== $area"
        bash "$run" build/windows "$build" || status=1
        continue
    fi
    echo "== $area"
    bash "$run" "$build" || status=1
done
exit $status
