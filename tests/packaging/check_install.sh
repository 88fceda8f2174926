#!/usr/bin/env bash
# Installs the built tree into a temporary DESTDIR with prefix /usr and
# checks what lands there: exactly the expected files, a desktop entry and
# an AppStream metainfo file that the validators accept and that agree with
# each other and with the program, and icons of the sizes their folders say,
# the scalable one drawing what the largest shows.
#
# usage: check_install.sh BUILD_DIR SOURCE_DIR
set -uo pipefail
build="$1"
source="$2"
here="$(cd "$(dirname "$0")" && pwd)"
id=org.example.keytutor

dest="$(mktemp -d)"
trap 'rm -rf "$dest"' EXIT
# shellcheck source=checks.sh
. "$here/checks.sh"

if ! DESTDIR="$dest" cmake --install "$build" --prefix /usr >"$dest.log" 2>&1; then
    cat "$dest.log"
    rm -f "$dest.log"
    echo "FAIL cmake --install"
    exit 1
fi
rm -f "$dest.log"

listed="$(cd "$dest" && find . -type f -o -type l | sed 's|^\./||' | LC_ALL=C sort)"
expected="$(LC_ALL=C sort "$here/installed-files.txt")"
check "installs exactly the expected files" test "$listed" = "$expected"
[ "$listed" = "$expected" ] || diff <(echo "$expected") <(echo "$listed")

desktop="$dest/usr/share/applications/$id.desktop"
metainfo="$dest/usr/share/metainfo/$id.metainfo.xml"
check "the binary is executable" test -x "$dest/usr/bin/keytutor"
check "desktop-file-validate accepts the desktop entry" desktop-file-validate "$desktop"
check "appstreamcli accepts the metainfo" appstreamcli validate --no-net "$metainfo"
# validate-tree also checks that the metainfo's launchable desktop entry is
# there and agrees with it.
check "appstreamcli accepts the installed tree" appstreamcli validate-tree --no-net "$dest"

entry() { # the value of KEY in the [Desktop Entry] group
    sed -n '/^\[Desktop Entry\]/,/^\[/p' "$desktop" | sed -n "s/^$1=//p"
}
has_entry() { test "$(entry "$1")" = "$2"; }
check "Name=Key Tutor" has_entry Name "Key Tutor"
check "Name[zh_CN]=键韵V3.0" has_entry 'Name\[zh_CN\]' "键韵V3.0"
check "Exec=keytutor, the installed binary's name" has_entry Exec keytutor
check "Icon=keytutor, the installed icons' name" has_entry Icon keytutor
check "Categories=Education;" has_entry Categories "Education;"
check "a Chinese comment" test -n "$(entry 'Comment\[zh_CN\]')"
check "keywords" test -n "$(entry Keywords)"

check "the metainfo's id is the desktop file's name" grep -q "<id>$id</id>" "$metainfo"
check "the metainfo launches $id.desktop" grep -q "<launchable type=\"desktop-id\">$id.desktop</launchable>" "$metainfo"
check "the program names the same desktop file" \
    grep -q "setDesktopFileName(QStringLiteral(\"$id\"))" "$source/app/ApplicationSetup.cpp"
check "no build setting is left unreplaced in the metainfo" bash -c "! grep -q '@[A-Z_]*@' '$metainfo'"

png_size() { # WIDTHxHEIGHT of a PNG file, from its header
    od -An -tu1 -j16 -N8 "$1" | awk '{ printf "%dx%d", $1*2^24+$2*2^16+$3*2^8+$4, $5*2^24+$6*2^16+$7*2^8+$8 }'
}
for size in 16x16 22x22 24x24 32x32 48x48 64x64 128x128 256x256; do
    icon="$dest/usr/share/icons/hicolor/$size/apps/keytutor.png"
    check "the $size icon is a $size PNG" test "$(png_size "$icon")" = "$size"
done
# The scalable icon draws what the 256 pixel one shows (librsvg renders it
# as a desktop would; ImageMagick measures the difference, 0 to 1).
svg="$dest/usr/share/icons/hicolor/scalable/apps/keytutor.svg"
rsvg-convert -w 256 -h 256 "$svg" -o "$dest/svg.png" 2>/dev/null
difference="$(compare -metric RMSE "$dest/svg.png" "$dest/usr/share/icons/hicolor/256x256/apps/keytutor.png" \
    /dev/null 2>&1 | sed -n 's/.*(\(.*\)).*/\1/p')"
check "the scalable icon renders as the 256 pixel one (difference ${difference:-none}, at most 0.03)" \
    awk -v d="${difference:-1}" 'BEGIN { exit !(d <= 0.03) }'

finish install
