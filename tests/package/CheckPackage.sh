#!/usr/bin/env bash
# Builds the Debian package as `cpack -G DEB` does and checks what a user's
# system gets from it: both programs, the copyright file where Debian looks
# for it, the AppStream metainfo a software centre reads (valid, with its
# desktop file beside it), a description that says what the editor does, and
# the files the editor reads itself: the manual's text and every example of
# EXAMPLES_DIR, where File > Examples looks for them.
#   CheckPackage.sh CPACK CPACK_CONFIG WORK_DIR APP_ID VERSION EXAMPLES_DIR
# Exit status 77 (a skip) only when appstreamcli is missing, after every
# other check has passed.
set -euo pipefail
cpack=$1 config=$2 work=$3 id=$4 version=$5 examples=$6

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

rm -rf "$work"
mkdir -p "$work"
"$cpack" --config "$config" -G DEB -B "$work" >"$work/cpack.log" 2>&1 ||
    { cat "$work/cpack.log" >&2; fail "cpack did not make the package"; }
debs=("$work"/hp9100-editor_"$version"_*.deb)
[ ${#debs[@]} -eq 1 ] && [ -f "${debs[0]}" ] || fail "no single hp9100-editor_${version}_*.deb in $work"
deb=${debs[0]}

contents=$(dpkg-deb -c "$deb" | awk '{ print $6 }')
for path in \
    ./usr/bin/hp9100-editor \
    ./usr/bin/hp9100-asm \
    ./usr/share/doc/hp9100-editor/copyright \
    "./usr/share/metainfo/$id.metainfo.xml" \
    "./usr/share/applications/$id.desktop" \
    ./usr/share/icons/hicolor/scalable/apps/hp9100-editor.svg \
    ./usr/share/hp9100-editor/manual.md; do
    grep -qxF "$path" <<<"$contents" || fail "the package lacks $path"
done
shipped=0
for example in "$examples"/*.asm "$examples"/*.mcf "$examples"/*.ocf "$examples"/*.state; do
    [ -f "$example" ] || continue
    path=./usr/share/hp9100-editor/examples/$(basename "$example")
    grep -qxF "$path" <<<"$contents" || fail "the package lacks the example $path"
    shipped=$((shipped + 1))
done
[ "$shipped" -ge 6 ] || fail "only $shipped examples found in $examples"
# Debian keeps the licence's text once, in /usr/share/common-licenses, and a
# package's copyright file points there: no copy of its own.
if grep -iE '/(LICENSE|COPYING|GPL)[^/]*$' <<<"$contents"; then
    fail "the package carries its own copy of a licence"
fi

description=$(dpkg-deb -f "$deb" Description)
for words in "HP 9100B" "run and debug it on a simulated calculator" "hp9100-asm"; do
    grep -qF "$words" <<<"$description" || fail "the package's description does not say \"$words\""
done

root="$work/root"
dpkg-deb -x "$deb" "$root"
copyright="$root/usr/share/doc/hp9100-editor/copyright"
head -n 1 "$copyright" | grep -qxF 'Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' ||
    fail "the copyright file is not in Debian's machine-readable form"
for line in 'License: GPL-3+' ' License version 3 can be found in "/usr/share/common-licenses/GPL-3".'; do
    grep -qxF "$line" "$copyright" || fail "the copyright file lacks the line '$line'"
done

metainfo="$root/usr/share/metainfo/$id.metainfo.xml"
grep -qF "<id>$id</id>" "$metainfo" || fail "the metainfo's id is not $id"
newest=$(grep -o -m 1 '<release version="[^"]*"' "$metainfo" | cut -d '"' -f 2)
[ "$newest" = "$version" ] || fail "the metainfo's newest release is '$newest', the package's version $version"

if ! command -v appstreamcli >/dev/null; then
    echo "SKIP: appstreamcli (Debian package appstream) is not installed: the metainfo was not validated"
    exit 77
fi
# Warnings fail as errors do; the file alone, then the file with the
# desktop file it names, as installed.
appstreamcli validate --no-net "$metainfo" || fail "appstreamcli refuses $metainfo"
appstreamcli validate-tree --no-net "$root" || fail "appstreamcli refuses the installed tree"
echo "the package holds both programs, its copyright and valid AppStream metainfo"
