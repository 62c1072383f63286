#!/usr/bin/env bash
# Two builds of the same exe from the same sources in different folders must be the same bytes, and
# none of those folders may be written into the exe (the compiler cache can hand the second build
# the first one's objects, so only the search for the folders shows a path an object took along).
# On a difference it names the PE header fields and sections that differ.
#
#   check_rebuild.sh <exe> <rebuilt-exe> <folder>...
set -uo pipefail

usage="usage: check_rebuild.sh <exe> <rebuilt-exe> <folder>..."
first=${1:?$usage}
second=${2:?$usage}
shift 2
[ $# -gt 0 ] || { echo "$usage" >&2; exit 2; }
for exe in "$first" "$second"; do
    [ -f "$exe" ] || { echo "no such file: $exe" >&2; exit 2; }
done

# The PE header fields as objdump prints them, without the line that names the file.
pe_header() {
    x86_64-w64-mingw32-objdump -p "$1" | sed -n '/file format/d; 1,/^The Data Directory/p'
}

failures=0
a=$(sha256sum <"$first" | cut -d' ' -f1)
b=$(sha256sum <"$second" | cut -d' ' -f1)
if [ "$a" = "$b" ]; then
    echo "ok   same SHA-256 $a ($(stat -c %s "$first") bytes)"
else
    echo "FAIL the rebuilt exe differs: $a / $b, $(stat -c %s "$first") / $(stat -c %s "$second") bytes," \
         "$(cmp -l "$first" "$second" 2>/dev/null | wc -l) bytes differ"
    diff <(pe_header "$first") <(pe_header "$second") | grep '^[<>]' | sed 's/^/     header /'
    work=$(mktemp -d)
    for section in $(x86_64-w64-mingw32-objdump -h "$first" | awk '$1 ~ /^[0-9]+$/ {print $2}'); do
        x86_64-w64-mingw32-objcopy -O binary -j "$section" "$first" "$work/a" 2>/dev/null
        x86_64-w64-mingw32-objcopy -O binary -j "$section" "$second" "$work/b" 2>/dev/null
        cmp -s "$work/a" "$work/b" || echo "     section $section differs"
    done
    rm -rf "$work"
    failures=$((failures + 1))
fi

for folder in "$@"; do
    for exe in "$first" "$second"; do
        if LC_ALL=C grep -qaF -- "$folder" "$exe"; then
            echo "FAIL $exe holds the folder $folder"
            failures=$((failures + 1))
        fi
    done
done
[ $failures -eq 0 ] && echo "ok   neither exe holds any of: $*"
[ $failures -eq 0 ]
