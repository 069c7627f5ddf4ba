#!/usr/bin/env bash
# Installs the build tree into a temporary prefix and checks that every file a desktop needs is there:
# programs, desktop entry, icons, man pages, completion, metainfo.
set -euo pipefail
build=$1
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
cmake --install "$build" --prefix "$prefix" >/dev/null

status=0
expect() {
    if [ ! -e "$prefix/$1" ]; then
        echo "missing after install: $1"
        status=1
    fi
}
expect_exec() {
    expect "$1"
    if [ -e "$prefix/$1" ] && [ ! -x "$prefix/$1" ]; then
        echo "not executable after install: $1"
        status=1
    fi
}

expect_exec bin/Fenro
expect_exec bin/fenro-cli
expect_exec bin/fenro-board-sim
expect share/applications/fenro.desktop
for size in 16 32 48; do
    expect "share/icons/hicolor/${size}x${size}/apps/fenro.png"
done
for page in fenro fenro-cli fenro-board-sim; do
    expect "share/man/man1/$page.1.gz"
done
expect share/bash-completion/completions/fenro-cli
expect share/metainfo/org.fenro.Fenro.metainfo.xml
expect share/doc/fenro/copyright

desktop="$prefix/share/applications/fenro.desktop"
if [ -e "$desktop" ]; then
    grep -q '^Exec=Fenro' "$desktop" || { echo "desktop entry: Exec is not Fenro"; status=1; }
    grep -q '^Icon=fenro$' "$desktop" || { echo "desktop entry: Icon is not fenro"; status=1; }
    grep -q '^Categories=Development;Electronics;' "$desktop" || { echo "desktop entry: wrong Categories"; status=1; }
fi

if [ $status -eq 0 ]; then
    echo "install tree complete"
fi
exit $status
