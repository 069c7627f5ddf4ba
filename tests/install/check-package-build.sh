#!/usr/bin/env bash
# make package builds only what the package holds: the target it builds compiles no test or benchmark,
# and builds every program and file the package installs that the build makes.
#   check-package-build.sh NINJA BUILD_DIR SOURCE_DIR
set -uo pipefail
ninja=$1
build=$2
source=$3

status=0
if ! commands=$("$ninja" -C "$build" -t commands fenro_package_contents 2>&1); then
    echo "no target fenro_package_contents: $commands"
    exit 1
fi
strays=$(grep -oE "($source/tests|$source/bench)/[^ ]*\.cpp" <<<"$commands" | sort -u)
if [ -n "$strays" ]; then
    echo "it compiles $(wc -l <<<"$strays") test or benchmark sources, e.g. $(head -n 1 <<<"$strays")"
    status=1
fi
for made in src/app/Fenro tools/cli/fenro-cli tools/cli/fenro-cli-texts.so tools/board-sim/fenro-board-sim \
    man/fenro-cli.1.gz man/fenro.1.gz packaging/changelog.gz src/texts/fenro_ru.qm; do
    grep -qF "$made" <<<"$commands" || { echo "it does not build $made"; status=1; }
done
[ $status -eq 0 ] && echo "make package builds what the package holds and no test"
exit $status
