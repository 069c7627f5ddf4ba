#!/usr/bin/env bash
# Compares the options (and commands) each man page lists with those its program's --help lists, both
# ways, and names every one that is missing where.
#   check-man-options.sh PAGE PROGRAM [PAGE PROGRAM]...
# --help lists an option on a line that starts with two spaces and a dash ("  --yes, -y  answer ..."), a
# command on a line that starts with two spaces in its "Commands:" paragraph. The man page lists each as
# the tag of a .TP item: options in its OPTIONS and FAULTS sections, commands in COMMANDS.
set -euo pipefail
export LC_ALL=C

help_options() {
    grep -E '^  -' | sed -E 's/^  (-[-A-Za-z0-9]+(, -[-A-Za-z0-9]+)*).*/\1/' | tr ',' '\n' | tr -d ' ' | sort -u
}

help_commands() {
    awk '/^Commands:/ { inside = 1; next } /^$/ { inside = 0 } inside && /^  [a-z]/ { print $1 }' | sort -u
}

# Prints "option NAME" and "command NAME" for the .TP tags of the page.
page_entries() {
    awk '
        /^\.SH/ { section = $0; sub(/^\.SH[ \t]*/, "", section); gsub(/"/, "", section); next }
        /^\.TP/ { tag = 1; next }
        tag {
            tag = 0
            line = $0
            sub(/^\.[A-Z]+[ \t]*/, "", line)
            gsub(/"/, " ", line)
            gsub(/\\-/, "-", line)
            gsub(/\\f[BIRP]/, "", line)
            n = split(line, words, /[ \t]+/)
            if (section == "OPTIONS" || section == "FAULTS") {
                for (i = 1; i <= n; i++) if (words[i] ~ /^-/) print "option " words[i]
            } else if (section == "COMMANDS") {
                for (i = 1; i <= n; i++) if (words[i] != "") { print "command " words[i]; break }
            }
        }' "$1"
}

# compare KIND PAGE-NAME PROGRAM-NAME PAGE-LIST HELP-LIST
compare() {
    local kind=$1 page=$2 program=$3 in_page=$4 in_help=$5 name
    for name in $(comm -13 <(echo "$in_page") <(echo "$in_help")); do
        echo "$page does not list $kind $name, which '$program --help' lists"
        status=1
    done
    for name in $(comm -23 <(echo "$in_page") <(echo "$in_help")); do
        echo "$page lists $kind $name, which '$program --help' does not"
        status=1
    done
}

status=0
while [ $# -ge 2 ]; do
    page_file=$1 program=$2
    shift 2
    base=$(basename "$page_file")
    page="${base%.*}(${base##*.})"
    name=$(basename "$program")
    help=$("$program" --help) || { echo "'$name --help' failed"; status=1; continue; }
    entries=$(page_entries "$page_file")

    page_options=$(grep '^option ' <<<"$entries" | cut -d' ' -f2 | sort -u || true)
    help_opts=$(help_options <<<"$help" || true)
    if [ -z "$help_opts" ] || [ -z "$page_options" ]; then
        echo "$page / '$name --help': no options found (has the layout changed?)"
        status=1
    fi
    compare option "$page" "$name" "$page_options" "$help_opts"

    page_commands=$(grep '^command ' <<<"$entries" | cut -d' ' -f2 | sort -u || true)
    compare command "$page" "$name" "$page_commands" "$(help_commands <<<"$help")"
done
[ $# -eq 0 ] || { echo "usage: $0 PAGE PROGRAM [PAGE PROGRAM]..."; exit 2; }

if [ $status -eq 0 ]; then
    echo "man pages list the options of --help"
fi
exit $status
