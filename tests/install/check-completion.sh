#!/usr/bin/env bash
# Runs the bash completion of fenro-cli as bash-completion would, against the fenro-cli of the build, and
# compares what it offers with what each case expects.
#   check-completion.sh COMPLETION-FILE FENRO-CLI
set -uo pipefail
completion=$1
cli=$2
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

# The completion names the program by its first word: put the build's fenro-cli on PATH under its name.
mkdir "$scratch/bin" "$scratch/files"
ln -s "$(realpath "$cli")" "$scratch/bin/fenro-cli"
export PATH="$scratch/bin:$PATH"
touch "$scratch/port0" "$scratch/files/firmware.bin" "$scratch/files/firmware.hex"
export FENRO_EXTRA_PORTS=null # /dev/null: listed by its name, as ttyUSB0 would be
# shellcheck disable=SC1091
source /usr/share/bash-completion/bash_completion || { echo "bash-completion is not installed"; exit 1; }
# shellcheck disable=SC1090
source "$completion"
cd "$scratch/files" || exit 1

status=0
# expect "LINE BEFORE THE CURSOR" "EXPECTED WORDS, sorted, space-separated"
expect() {
    local line=$1 want=$2
    COMP_LINE=$line
    COMP_POINT=${#line}
    # Split as readline does, '=' a word of its own; a trailing space starts an empty word.
    read -ra COMP_WORDS <<<"${line//=/ = }"
    [[ $line == *" " ]] && COMP_WORDS+=("")
    COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
    COMPREPLY=()
    _fenro_cli fenro-cli "${COMP_WORDS[COMP_CWORD]}" "${COMP_WORDS[COMP_CWORD - 1]}"
    local got
    got=$(printf '%s\n' "${COMPREPLY[@]}" | sed '/^$/d' | sort | tr '\n' ' ')
    got=${got% }
    if [ "$got" != "$want" ]; then
        echo "'$line': offered [$got], expected [$want]"
        status=1
    fi
}

expect "fenro-cli b" "bin2text blank burn"
expect "fenro-cli --type 5 r" "read restart run-address"
expect "fenro-cli --no-v" "--no-verify"
expect "fenro-cli --ty" "--type"
expect "fenro-cli --type at" "AT28C16 AT28C64"
expect "fenro-cli --type=k556" "K556RT4 K556RT5"
expect "fenro-cli --format " "bin ihex srec"
expect "fenro-cli --port nu" "null"
expect "fenro-cli --port=$scratch/po" "$scratch/port0"
expect "fenro-cli --port x read firm" "firmware.bin firmware.hex"
expect "fenro-cli -y burn firmware.b" "firmware.bin"
expect "fenro-cli blank " ""
expect "fenro-cli read firmware.bin " ""
expect "fenro-cli --vers" "--version"
# split and merge take three files, with --nibbles or --bytes before or among them.
expect "fenro-cli split --nibbles firm" "firmware.bin firmware.hex"
expect "fenro-cli merge --bytes firmware.bin firm" "firmware.bin firmware.hex"
expect "fenro-cli --nibbles split firmware.bin firmware.hex firm" "firmware.bin firmware.hex"
expect "fenro-cli split --nibbles firmware.bin firmware.hex out.bin " ""
# A number or an address is no file name.
expect "fenro-cli read --passes " "2 3 4 5 6 7 8 9"
expect "fenro-cli --passes 3 read firm" "firmware.bin firmware.hex"
expect "fenro-cli --base " ""
expect "fenro-cli -y --base 0xE000 burn firm" "firmware.bin firmware.hex"

if [ $status -eq 0 ]; then
    echo "completion offers what was expected"
fi
exit $status
