#!/usr/bin/env bash
# Runs every benchmark area's bench/<area>/run.sh with the Release build directory.
set -euo pipefail
build=${1:-build/release}
build=$(cd "$build" && pwd)
cd "$(dirname "$0")/.."
for run in bench/*/run.sh; do
    echo "== ${run%/run.sh}"
    bash "$run" "$build"
done
