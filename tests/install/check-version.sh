#!/usr/bin/env bash
# Each program answers --version with its name and the project's version, on standard output, and exits 0.
#   check-version.sh VERSION PROGRAM...
set -uo pipefail
version=$1
shift
status=0
for program in "$@"; do
    name=$(basename "$program")
    if ! out=$("$program" --version 2>&1); then
        echo "'$name --version' failed: $out"
        status=1
    elif [ "$out" != "$name $version" ]; then
        echo "'$name --version' says '$out', expected '$name $version'"
        status=1
    fi
done
[ $status -eq 0 ] && echo "every program tells its version"
exit $status
