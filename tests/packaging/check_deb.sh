#!/usr/bin/env bash
# Builds the .deb from a Release tree with CPack and checks it with dpkg-deb:
# its control fields, its library dependencies (found by dpkg-shlibdeps)
# next to the fonts and the sound theme the program loads by name, and its
# files, which must be those that `cmake --install` puts in place.
#
# usage: check_deb.sh BUILD_DIR VERSION
set -uo pipefail
build="$1"
version="$2"
here="$(cd "$(dirname "$0")" && pwd)"

out="$(mktemp -d)"
trap 'rm -rf "$out"' EXIT
# shellcheck source=checks.sh
. "$here/checks.sh"

if ! cpack -G DEB --config "$build/CPackConfig.cmake" -B "$out" >"$out/cpack.log" 2>&1; then
    cat "$out/cpack.log"
    echo "FAIL cpack"
    exit 1
fi
debs=("$out"/*.deb)
check "one package, keytutor_VERSION_ARCH.deb" test ${#debs[@]} -eq 1
deb="${debs[0]}"
arch="$(dpkg --print-architecture)"
check "named keytutor_${version}_$arch.deb" test "$(basename "$deb")" = "keytutor_${version}_$arch.deb"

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
for p in libqt6widgets6 libqt6gui6 libqt6core6 libjpeg62-turbo libcanberra0 libc6 libstdc++6 \
    fonts-arphic-uming fonts-arphic-ukai fonts-dejavu-core sound-theme-freedesktop; do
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
check "the binary is optimised, not a Debug build" \
    bash -c "grep -q '^CMAKE_BUILD_TYPE:STRING=Release$' '$build/CMakeCache.txt'"

finish package
