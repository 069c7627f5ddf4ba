#!/usr/bin/env bash
# Builds the Debian package from a build tree, unpacks it into a scratch root and checks it as a user's
# machine would see it: the files are there, the programs start from it, the dependencies were read from
# the binaries, lintian reports no error and the AppStream metainfo validates.
#   check-package.sh BUILD_DIR
set -euo pipefail
export LC_ALL=C.UTF-8
build=$1
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

status=0
fail() {
    echo "$*"
    status=1
}

# A directory of its own, so a parallel install from the same build tree is not disturbed.
if ! cpack -G DEB --config "$build/CPackConfig.cmake" -B "$scratch/out" >"$scratch/cpack.log" 2>&1; then
    cat "$scratch/cpack.log"
    echo "cpack failed"
    exit 1
fi
debs=("$scratch"/out/fenro_*.deb)
if [ ${#debs[@]} -ne 1 ] || [ ! -f "${debs[0]}" ]; then
    echo "expected one fenro_*.deb, found: ${debs[*]}"
    exit 1
fi
deb=${debs[0]}

root=$scratch/root
dpkg -x "$deb" "$root"

for file in usr/bin/Fenro usr/bin/fenro-cli usr/bin/fenro-board-sim; do
    [ -x "$root/$file" ] || fail "not in the package or not executable: /$file"
done
for file in usr/share/applications/fenro.desktop \
    usr/share/icons/hicolor/48x48/apps/fenro.png \
    usr/share/icons/hicolor/scalable/apps/fenro.svg \
    usr/share/man/man1/fenro.1.gz usr/share/man/man1/fenro-cli.1.gz usr/share/man/man1/fenro-board-sim.1.gz \
    usr/share/bash-completion/completions/fenro-cli \
    usr/share/metainfo/org.fenro.Fenro.metainfo.xml \
    usr/share/doc/fenro/copyright usr/share/doc/fenro/changelog.gz; do
    [ -f "$root/$file" ] || fail "not in the package: /$file"
done

# The programs run from the unpacked tree: the installed binaries carry no path into the build tree.
for program in fenro-cli fenro-board-sim Fenro; do
    if ! out=$(cd "$scratch" && env -u LD_LIBRARY_PATH "$root/usr/bin/$program" --help 2>&1); then
        fail "'$program --help' from the package failed: $out"
    elif ! grep -q "^Usage: $program" <<<"$out"; then
        fail "'$program --help' from the package does not start with its usage: $out"
    fi
done

# fenro-cli's translations: a module of their own, found from the installed program; English without it.
module=$(find "$root/usr" -name fenro-cli-texts.so)
[ -n "$module" ] || fail "not in the package: fenro-cli-texts.so"
out=$(cd "$scratch" && env -u LD_LIBRARY_PATH -u LC_ALL -u LC_MESSAGES LANG=ru_RU.UTF-8 \
    "$root/usr/bin/fenro-cli" --port /dev/fenro-no-such-port --type 0 blank 2>&1) || true
grep -q "Не удаётся открыть порт!" <<<"$out" || fail "fenro-cli from the package does not speak Russian: $out"

# dpkg-shlibdeps read the libraries off the binaries.
depends=$(dpkg-deb -f "$deb" Depends)
for library in libc6 libstdc++6 libqt6widgets6 zlib1g libnettle8; do
    grep -q "\b$library\b" <<<"$depends" || fail "Depends lacks $library: $depends"
done

# lintian: errors fail; warnings are shown for the record.
lintian --tag-display-limit 0 "$deb" >"$scratch/lintian.log" 2>&1 || true
grep -v '^running with root privileges' "$scratch/lintian.log" || true
if grep -q '^E: ' "$scratch/lintian.log"; then
    fail "lintian reports errors"
fi

if ! appstreamcli validate --no-net "$root/usr/share/metainfo/org.fenro.Fenro.metainfo.xml" \
    >"$scratch/appstream.log" 2>&1; then
    cat "$scratch/appstream.log"
    fail "appstreamcli validate failed"
fi

if [ $status -eq 0 ]; then
    echo "package $(basename "$deb") complete, lintian and appstreamcli clean"
fi
exit $status
