#!/usr/bin/env bash
# Installs the Debian packages the build, the tests and the demo need.
# Does nothing when all are present; otherwise runs apt-get update once and installs what is missing.
set -euo pipefail

packages=(
    cmake ninja-build g++ make pkg-config
    qt6-base-dev libgl-dev
    qt6-tools-dev qt6-l10n-tools qt6-tools-dev-tools # lupdate and lrelease: the Russian translation
    qt6-translations-l10n # Qt's own texts (Yes, No, the file chooser) in Russian
    libgtest-dev libgmock-dev libbenchmark-dev
    xvfb xauth xxd
    openbox # frames the windows in the pictures of scripts/screenshots.sh
    srecord binutils libarchive-zip-perl # srec_cat, objcopy and crc32: the image codec's tests check against them
    zlib1g-dev nettle-dev # CRC-32 and SHA-1
    dpkg-dev file lintian appstream bash-completion # make package (dpkg-shlibdeps reads the binaries) and its checks
    g++-mingw-w64-x86-64-posix wine wine64 googletest # make windows: the cross-build, its tests under Wine
    librsvg2-bin icoutils nsis # make windows: the icon from res/fenro.svg and the installer
    netpbm fonts-wine # make screenshots-windows: PNGs of the pictures; Wine's own fonts (the caption buttons)
)

missing=()
for p in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
        missing+=("$p")
    fi
done

if [ ${#missing[@]} -eq 0 ]; then
    exit 0
fi

echo "Installing: ${missing[*]}"
SUDO=""
if [ "$(id -u)" -ne 0 ]; then
    SUDO="sudo"
fi
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update
$SUDO apt-get install -y --no-install-recommends "${missing[@]}"
