#!/usr/bin/env bash
# scripts/install-deps against stand-ins for dpkg-query, apt-get and sleep:
# which set it installs for make run and for make test, that it runs apt-get
# update before installing and nothing when all is there, and that it waits
# for a package lock another install holds instead of failing, up to its
# limit, while any other failure stops it at once; and that its sets are
# still those the README's install figures were measured with.
#
# usage: check_install_deps.sh INSTALL_DEPS
set -uo pipefail
install_deps="$1"
here="$(cd "$(dirname "$0")" && pwd)"

tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
# shellcheck source=checks.sh
. "$here/checks.sh"

# The stand-ins. dpkg-query reports the packages listed in $tmp/installed as
# installed. apt-get logs each call to $tmp/calls; while $tmp/busy-COMMAND
# holds a number above zero it fails as apt-get does on a held lock and
# counts down; $tmp/fail-COMMAND makes it fail with that file's text.
bin="$tmp/bin"
mkdir "$bin"
cat >"$bin/dpkg-query" <<'EOF'
#!/bin/sh
for p; do :; done
grep -qx "$p" "$STUB/installed" && printf 'install ok installed'
exit 0
EOF
cat >"$bin/apt-get" <<'EOF'
#!/bin/bash
echo "$*" >>"$STUB/calls"
command=""
for a; do case "$a" in update|install) command=$a ;; esac; done
busy="$STUB/busy-$command"
if [ -f "$busy" ] && [ "$(cat "$busy")" -gt 0 ]; then
    echo $(($(cat "$busy") - 1)) >"$busy"
    echo "E: Could not get lock /var/lib/dpkg/lock-frontend. It is held by process 4242 (apt-get)" >&2
    exit 100
fi
if [ -f "$STUB/fail-$command" ]; then
    cat "$STUB/fail-$command" >&2
    exit 100
fi
EOF
printf '#!/bin/sh\necho "$*" >>"$STUB/sleeps"\n' >"$bin/sleep"
printf '#!/bin/sh\nexec "$@"\n' >"$bin/sudo"
chmod +x "$bin"/*

# Starts each case afresh: installed packages, no calls, no busy locks.
reset() { # reset INSTALLED_PACKAGES...
    rm -f "$tmp"/calls "$tmp"/sleeps "$tmp"/busy-* "$tmp"/fail-*
    printf '%s\n' "$@" >"$tmp/installed"
}
run() { # run ARGS...; sets status
    STUB="$tmp" PATH="$bin:$PATH" "$install_deps" "$@" >"$tmp/out" 2>&1
    status=$?
}
calls() { cat "$tmp/calls" 2>/dev/null; }
installed_by_call() { calls | sed -n 's/.* install -y --no-install-recommends //p' | tr ' ' '\n'; }

# Without a pipe: under pipefail, grep -q leaving early would fail the
# pipeline with printf's SIGPIPE.
in_list() { # in_list NAME LIST...
    local name="$1" p
    shift
    for p; do
        [ "$p" = "$name" ] && return 0
    done
    return 1
}

mapfile -t run_set < <("$install_deps" --list)
mapfile -t all_set < <("$install_deps" --test --list)
test_only=()
for p in "${all_set[@]}"; do
    in_list "$p" "${run_set[@]}" || test_only+=("$p")
done

for p in g++ cmake qt6-base-dev libjpeg62-turbo-dev libcanberra-dev fonts-arphic-uming qt6-wayland; do
    check "$p is in the build and run set" in_list "$p" "${run_set[@]}"
done
for p in libgtest-dev valgrind weston clang-format xvfb lintian imagemagick python3-pyatspi; do
    check "$p is only in the test set" in_list "$p" "${test_only[@]}"
done
check "every package is listed once" test "$(printf '%s\n' "${all_set[@]}" | sort | uniq -d)" = ""

# Everything there: nothing is run, not even apt-get update.
reset "${all_set[@]}"
run --test
check "all there: exit 0" test "$status" -eq 0
check "all there: apt-get is not called" test ! -e "$tmp/calls"

# make run's set: only its own missing packages, after apt-get update.
reset "${test_only[@]}"
run
check "build set missing: exit 0" test "$status" -eq 0
check "build set missing: update, then install" \
    test "$(calls | awk '{ print $3 }' | tr '\n' ' ')" = "update install "
check "build set missing: installs exactly the build and run set" \
    test "$(installed_by_call | sort)" = "$(printf '%s\n' "${run_set[@]}" | sort)"

reset "${run_set[@]}"
run
check "test set missing, make run's set asked for: nothing installed" test ! -e "$tmp/calls"
run --test
check "test set missing, --test: installs exactly the test set" \
    test "$(installed_by_call | sort)" = "$(printf '%s\n' "${test_only[@]}" | sort)"

# One missing package; apt-get is told to wait for dpkg's lock.
reset "${all_set[@]:1}"
run --test
check "one missing: installs only ${all_set[0]}" test "$(installed_by_call)" = "${all_set[0]}"
check "apt-get waits for dpkg's lock itself" \
    bash -c "grep -c -- '-o DPkg::Lock::Timeout=600 ' '$tmp/calls' | grep -qx 2"

# Busy locks: apt-get update three times, apt-get install twice. Both are
# repeated until they get through.
reset "${all_set[@]:1}"
echo 3 >"$tmp/busy-update"
echo 2 >"$tmp/busy-install"
run --test
check "busy lock: exit 0 in the end" test "$status" -eq 0
check "busy lock: 4 updates, then 3 installs" \
    test "$(calls | awk '{ print substr($3, 1, 1) }' | tr -d '\n')" = "uuuuiii"
check "busy lock: waits between the tries" test "$(wc -l <"$tmp/sleeps")" -eq 5
check "busy lock: says that it waits" grep -q "another package manager holds a lock" "$tmp/out"

# A lock that stays busy past the limit: apt-get's failure comes through.
reset "${all_set[@]:1}"
echo 1000 >"$tmp/busy-update"
INSTALL_DEPS_LOCK_WAIT=0 run --test
check "lock busy past the limit: apt-get's exit status" test "$status" -eq 100
check "lock busy past the limit: no install" bash -c "! grep -q install '$tmp/calls'"
check "lock busy past the limit: the lock is named" grep -q "Could not get lock" "$tmp/out"

# Neither root nor sudo: one line that says what to run as root, and no
# apt-get.
reset "${all_set[@]:1}"
printf '#!/bin/sh\n[ "$1" = -u ] && echo 1000 || exec /usr/bin/id "$@"\n' >"$bin/id"
chmod +x "$bin/id"
INSTALL_DEPS_SUDO=no-such-sudo run --test
rm "$bin/id"
check "no root, no sudo: exit 1" test "$status" -eq 1
check "no root, no sudo: apt-get is not called" test ! -e "$tmp/calls"
check "no root, no sudo: one line" test "$(wc -l <"$tmp/out")" -eq 1
check "no root, no sudo: says what to run as root" \
    grep -q "as root, run: apt-get update && apt-get install --no-install-recommends ${all_set[0]}\$" "$tmp/out"

# Any other failure is not waited out.
reset "${all_set[@]:1}"
echo "E: Unable to locate package ${all_set[0]}" >"$tmp/fail-install"
run --test
check "unknown package: apt-get's exit status" test "$status" -eq 100
check "unknown package: one try, no wait" test "$(calls | grep -c install)" -eq 1 -a ! -e "$tmp/sleeps"
check "unknown package: apt-get's message comes through" grep -q "Unable to locate package" "$tmp/out"

run --frobnicate
check "an unknown option: exit 2 and the usage" bash -c "[ $status -eq 2 ] && grep -q usage '$tmp/out'"

# The README's install figures were measured with these lists
# (scripts/measure-install writes them): a set that changed must be measured
# again.
figures="$(dirname "$install_deps")/../docs/install-figures"
check "install-deps --list prints the list the README's figures were measured with" \
    bash -c "diff <('$install_deps' --list) '$figures/run.list'"
check "install-deps --test --list prints the list the README's figures were measured with" \
    bash -c "diff <('$install_deps' --test --list) '$figures/test.list'"

finish install-deps
