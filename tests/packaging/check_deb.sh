#!/usr/bin/env bash
# Builds the Debian package as `make package` does (scripts/build-deb:
# dpkg-buildpackage on debian/, source and binary) and checks it: lintian's
# verdict on both; that a second build of the sources gives the same bytes;
# the .deb's control fields, its library dependencies (found by
# dpkg-shlibdeps) next to the fonts and the sound theme the program loads by
# name, and its files, which must be those that `cmake --install` puts in
# place; its copyright file, changelog and manual page.
#
# usage: check_deb.sh SOURCE_DIR VERSION
set -uo pipefail
source_dir="$1"
version="$2"
here="$(cd "$(dirname "$0")" && pwd)"

out="$(mktemp -d)"
trap 'rm -rf "$out"' EXIT
# shellcheck source=checks.sh
. "$here/checks.sh"

check "the build dependencies in debian/control are installed (dpkg-checkbuilddeps)" \
    bash -c "cd '$source_dir' && dpkg-checkbuilddeps"
if ! "$source_dir/scripts/build-deb" "$out/one" >"$out/build-deb.log" 2>&1; then
    cat "$out/build-deb.log"
    echo "FAIL scripts/build-deb"
    exit 1
fi
arch="$(dpkg --print-architecture)"
deb="$out/one/keytutor_${version}_$arch.deb"
check "one package named keytutor_${version}_$arch.deb, and the source package" \
    test -f "$deb" -a -f "$out/one/keytutor_$version.dsc"

# What Debian asks of a package: lintian's verdict on the source and the
# binary package together (the .changes: no error and no warning; its notes
# are shown too).
lintian_log="$out/lintian.log"
lintian --fail-on error,warning --display-info --pedantic "$out/one/keytutor_${version}_$arch.changes" \
    >"$lintian_log" 2>&1
lintian_status=$?
grep -v '^running with root privileges' "$lintian_log"
check "lintian reports no error and no warning on the source and binary packages" test "$lintian_status" -eq 0

# Reproducible, as Debian's reproducible-builds checks ask: built again from
# a copy of the sources (its files dated now, as in a new checkout), a clock
# second later, the .deb has the same bytes; every file is dated by the
# changelog (dpkg-buildpackage's SOURCE_DATE_EPOCH), not by the build.
sleep 1
copy="$out/sources"
mkdir -p "$copy"
tar -C "$source_dir" --exclude=./build --exclude=./.git -cf - . | tar -C "$copy" -xmf -
if "$copy/scripts/build-deb" "$out/two" >"$out/build-deb-again.log" 2>&1; then
    check "a second build from the same sources gives the same bytes (cmp)" \
        cmp "$deb" "$out/two/$(basename "$deb")"
else
    tail -20 "$out/build-deb-again.log"
    echo "FAIL the second build"
fi
stamp="$(dpkg-parsechangelog -l "$source_dir/debian/changelog" -STimestamp)"
dated="$(dpkg-deb --fsys-tarfile "$deb" | TZ=UTC tar -t -v --full-time --numeric-owner | awk '{print $4" "$5}' | sort -u)"
check "every file dated by the changelog ($(date -u -d "@$stamp" '+%F %T'))" \
    test "$dated" = "$(date -u -d "@$stamp" '+%F %T')"

field() { dpkg-deb -f "$deb" "$1"; }
check "Package: keytutor" test "$(field Package)" = keytutor
check "Version: $version" test "$(field Version)" = "$version"
check "Architecture: $arch" test "$(field Architecture)" = "$arch"
check "Section: education" test "$(field Section)" = education
check "a maintainer with an address" bash -c "[[ '$(field Maintainer)' == *'<'*@*'>' ]]"

# One package name per line, versions dropped.
names() { field "$1" | tr ',' '\n' | sed 's/(.*)//; s/ //g' | sed '/^$/d'; }
depends="$(names Depends)"
recommends="$(names Recommends)"
for p in libqt6widgets6 libqt6gui6 libqt6core6 libjpeg62-turbo libwayland-client0 libcanberra0 libc6 libstdc++6 \
    fonts-arphic-uming fonts-arphic-ukai fonts-dejavu-core fonts-inconsolata sound-theme-freedesktop \
    qt6-translations-l10n; do
    check "depends on $p" grep -qx "$p" <<<"$depends"
done
for p in libcanberra-pulse qt6-wayland; do
    check "recommends $p" grep -qx "$p" <<<"$recommends"
done
check "no sanitizer or test library among the dependencies" \
    bash -c "! grep -qE 'asan|ubsan|gtest|gmock|libqt6test' <<<'$depends'"
# Every name must be a real package: the ones found by dpkg-shlibdeps are
# installed here, and so must be the ones written by hand.
known() { dpkg-query -W "$1" >/dev/null 2>&1; }
for p in $depends $recommends; do
    check "$p is a package this machine has" known "$p"
done

# Linked as Debian's hardened builds are: full RELRO (every symbol bound at
# load, BIND_NOW) and position independent.
dpkg-deb -x "$deb" "$out/root"
dynamic="$(readelf -d "$out/root/usr/bin/keytutor")"
check "the program is linked with -z now (BIND_NOW)" grep -qE 'BIND_NOW|FLAGS_1.*NOW' <<<"$dynamic"
check "the program has a read-only relocation segment (GNU_RELRO)" \
    bash -c "readelf -lW '$out/root/usr/bin/keytutor' | grep -q GNU_RELRO"
check "the program is position independent (PIE)" bash -c "readelf -h '$out/root/usr/bin/keytutor' | grep -q 'DYN'"
# The program's own FT_New_Face (font files read, not mapped) and
# FT_Load_Sfnt_Table (Qt not told to copy a bitmap index it only looks
# for) are found by Qt's and fontconfig's calls only from the dynamic
# symbol table.
for entry in FT_New_Face FT_Load_Sfnt_Table; do
    check "the program defines $entry among its dynamic symbols" \
        bash -c "readelf --dyn-syms -W '$out/root/usr/bin/keytutor' | grep -qE ' FUNC +GLOBAL +DEFAULT +[0-9]+ $entry$'"
done
# What the dynamic linker loads before main(): Qt's libraries first (it
# searches the needed libraries in order for each symbol), and neither
# libjpeg nor libwayland-client, which the program opens when it first
# decodes a picture or talks to a compositor.
needed="$(grep NEEDED <<<"$dynamic" | sed 's/.*\[\(.*\)\]/\1/')"
check "Qt's libraries are the first needed ones" \
    test "$(head -3 <<<"$needed" | tr '\n' ' ')" = "libQt6Widgets.so.6 libQt6Gui.so.6 libQt6Core.so.6 "
check "libjpeg and libwayland-client are not needed at load" bash -c "! grep -qE 'libjpeg|libwayland' <<<'$needed'"

listing="$(dpkg-deb -c "$deb")"
files="$(awk '$1 !~ /^d/ { sub(/^\.\//, "", $6); print $6 }' <<<"$listing" | LC_ALL=C sort)"
expected="$(LC_ALL=C sort "$here/installed-files.txt")"
check "holds exactly the installed files" test "$files" = "$expected"
[ "$files" = "$expected" ] || diff <(echo "$expected") <(echo "$files")
check "every file belongs to root" test -z "$(awk '$2 != "root/root"' <<<"$listing")"
check "/usr/bin/keytutor is executable by all" grep -q '^-rwxr-xr-x .* ./usr/bin/keytutor$' <<<"$listing"

dpkg-deb -x "$deb" "$out/root"
binary="$out/root/usr/bin/keytutor"
check "the binary is stripped" bash -c "file '$binary' | grep -q ', stripped'"
check "the binary keeps no path into the build tree" \
    bash -c "! readelf -d '$binary' | grep -qE 'RPATH|RUNPATH'"
check "the binary is built with Debian's flags, optimised (-O2) and hardened" \
    bash -c "grep -q 'CMAKE_BUILD_TYPE=None' '$out/one/build.log' && grep -qE 'c\+\+ .* -O2 .*-fstack-protector-strong' '$out/one/build.log'"

# Beside its files: a copyright file in the machine-readable format, a
# changelog for this version, a manual page.
doc="$out/root/usr/share/doc/keytutor"
copyright="$doc/copyright"
check "the copyright file is in the machine-readable format" \
    test "$(head -1 "$copyright")" = "Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/"
check "the copyright file covers every file" grep -qx 'Files: \*' "$copyright"
check "the copyright file gives the terms' text" \
    bash -c "grep -A1 '^License: ' '$copyright' | grep -q '^ [A-Z]'"
check "the copyright file names the maker's address" \
    grep -q "^Upstream-Contact: .*<$(grep -Po '^Maintainer: .*<\K[^>]*' "$source_dir/debian/control")>" "$copyright"

zcat "$doc/changelog.gz" >"$out/changelog"
check "the changelog's latest entry is version $version" \
    test "$(dpkg-parsechangelog -l "$out/changelog" -S Version)" = "$version"
check "the changelog's latest entry has a valid date" \
    bash -c "date -d \"\$(dpkg-parsechangelog -l '$out/changelog' -S Date)\" >/dev/null"

page="$out/root/usr/share/man/man1/keytutor.1.gz"
rendered="$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -E UTF-8 -l -P cat "$page" 2>"$out/man.err" | col -b)"
check "man renders keytutor(1) without a warning" test ! -s "$out/man.err"
cat "$out/man.err"
for key in F1 F2 F3; do
    check "keytutor(1) says what $key does" grep -qE "^ +$key +[A-Z]" <<<"$rendered"
done
check "keytutor(1) says what --help does" grep -qE "^ +-h, --help$" <<<"$rendered"
check "keytutor(1) says what --version does" grep -qE "^ +-v, --version$" <<<"$rendered"
# Its FILES section lists what the package installs, no more and no less.
man_files="$(sed -n '/^FILES/,/^[A-Z]/p' <<<"$rendered" | grep -Po '^ +/\K\S+' | LC_ALL=C sort)"
check "keytutor(1) lists exactly the installed files" test "$man_files" = "$expected"
[ "$man_files" = "$expected" ] || diff <(echo "$expected") <(echo "$man_files")

finish package
