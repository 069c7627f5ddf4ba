#!/bin/sh
# check-installer.sh SETUP_EXE VERSION [FENRO_EXE CLI_EXE README]
# Installs Fenro silently under Wine, checks the files (against the given ones when they are given), the
# Start-menu shortcut and the Add/Remove Programs entry, runs the installed fenro-cli.exe, uninstalls
# silently through the entry's QuietUninstallString and checks that all of it is gone.
# The Wine prefix is $WINEPREFIX when set (it is left as it was found), else a throwaway one.
set -eu
setup=$1
version=$2
throwaway=
if [ -z "${WINEPREFIX:-}" ]; then
    WINEPREFIX=$(mktemp -d /tmp/fenro-wine.XXXXXX)
    throwaway=$WINEPREFIX
fi
# No Mono or Gecko questions, and no menu entries or icons in the desktop of the user running this.
export WINEPREFIX WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
cleanup() {
    if [ -n "$throwaway" ]; then
        wineserver -k 2>/dev/null || true
        rm -rf "$throwaway"
    fi
}
trap cleanup EXIT

fail() {
    echo "check-installer: $*" >&2
    exit 1
}

dir="$WINEPREFIX/drive_c/Program Files/Fenro"
shortcut="$WINEPREFIX/drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs/Fenro.lnk"
key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Fenro'

# `reg query` prints "    Name    REG_SZ    Value" (CR LF); one value's data, or nothing.
value() {
    printf '%s\n' "$entry" | tr -d '\r' | sed -n "s/^ *$1 *REG_[A-Z_]* *//p"
}

[ -f "$setup" ] || fail "no installer $setup"
mkdir -p "$WINEPREFIX"
wine "$setup" /S || fail "the silent install failed ($?)"

for file in Fenro.exe fenro-cli.exe README.txt Uninstall.exe; do
    [ -s "$dir/$file" ] || fail "$file not installed"
done
if [ $# -ge 5 ]; then
    cmp -s "$3" "$dir/Fenro.exe" || fail "Fenro.exe is not the one given"
    cmp -s "$4" "$dir/fenro-cli.exe" || fail "fenro-cli.exe is not the one given"
    cmp -s "$5" "$dir/README.txt" || fail "README.txt is not the README given"
fi
[ -f "$shortcut" ] || fail "no Start-menu shortcut"

entry=$(wine reg query "$key") || fail "no Add/Remove Programs entry"
[ "$(value DisplayName)" = "Fenro" ] || fail "DisplayName: $(value DisplayName)"
[ "$(value DisplayVersion)" = "$version" ] || fail "DisplayVersion: $(value DisplayVersion)"
[ -n "$(value Publisher)" ] || fail "no Publisher"
[ "$(value InstallLocation)" = 'C:\Program Files\Fenro' ] || fail "InstallLocation: $(value InstallLocation)"
[ "$(value UninstallString)" = '"C:\Program Files\Fenro\Uninstall.exe"' ] ||
    fail "UninstallString: $(value UninstallString)"
quiet=$(value QuietUninstallString)
[ "$quiet" = '"C:\Program Files\Fenro\Uninstall.exe" /S' ] || fail "QuietUninstallString: $quiet"
[ "$(value DisplayIcon)" = 'C:\Program Files\Fenro\Fenro.exe,0' ] || fail "DisplayIcon: $(value DisplayIcon)"

# The installed program stands alone: no DLL missing beside it.
wine "$dir/fenro-cli.exe" --version >/dev/null || fail "the installed fenro-cli.exe does not start"

# The uninstaller copies itself to the temporary folder and goes on from there; the entry goes last, so
# its going marks the end. Once in some twenty runs under Wine its first stage ended with status 1, the
# entry still there; that is said and it is run a second time, which must then do all of it.
status=0
wine 'C:\Program Files\Fenro\Uninstall.exe' /S || status=$?
if [ "$status" -ne 0 ]; then
    wine reg query "$key" >/dev/null 2>&1 || fail "the silent uninstall failed ($status) after removing the entry"
    echo "check-installer: the silent uninstall ended with status $status and left the entry; once more" >&2
    wine 'C:\Program Files\Fenro\Uninstall.exe' /S || fail "the silent uninstall failed twice ($?)"
fi
deadline=$(($(date +%s) + 120))
while wine reg query "$key" >/dev/null 2>&1; do
    [ "$(date +%s)" -lt $deadline ] || fail "the Add/Remove Programs entry is still there 120 s after the uninstall"
    sleep 0.2
done
[ ! -e "$dir" ] || fail "the folder is still there after the uninstall: $(ls "$dir")"
[ ! -e "$shortcut" ] || fail "the shortcut is still there after the uninstall"
echo "check-installer: installed, checked and removed $setup"
