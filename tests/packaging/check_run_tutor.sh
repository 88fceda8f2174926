#!/usr/bin/env bash
# scripts/run-tutor, which `make run` calls: with no display it prints one
# line that says so and how to run the program anyway, instead of letting
# Qt abort; with a display, or a platform named in QT_QPA_PLATFORM, it
# starts the program.
#
# usage: check_run_tutor.sh RUN_TUTOR BINARY
set -uo pipefail
run_tutor="$1"
binary="$2"

tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
failures=0
fail() {
    echo "FAIL $1"
    failures=$((failures + 1))
}

# A stand-in for the program that reports how it was started.
stub="$tmp/stub"
# shellcheck disable=SC2016 # expanded by the stand-in, not here
printf '#!/bin/sh\necho "started platform=${QT_QPA_PLATFORM:-}"\n' >"$stub"
chmod +x "$stub"

# A Wayland socket that exists, and an X display number nobody uses.
mkdir -m 0700 "$tmp/xdg"
python3 -c 'import socket, sys; socket.socket(socket.AF_UNIX).bind(sys.argv[1])' "$tmp/xdg/wayland-test"
free_display=""
for n in $(seq 4242 4342); do
    if [ ! -e "/tmp/.X11-unix/X$n" ] && [ ! -e "/tmp/.X$n-lock" ]; then
        free_display=":$n"
        break
    fi
done

# Runs run-tutor with a clean display environment plus the given variables.
run() { # run BINARY VAR=VALUE...
    local program="$1"
    shift
    env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM -u XDG_SESSION_TYPE XDG_RUNTIME_DIR="$tmp/xdg" "$@" \
        timeout 20 "$run_tutor" "$program" >"$tmp/out" 2>"$tmp/err"
    status=$?
}

# The cases without a display: the real program, so that an abort of Qt's
# would show. Each: name, what the line must say, variables.
refuses() { # refuses NAME PATTERN VAR=VALUE...
    local name="$1" pattern="$2"
    shift 2
    run "$binary" "$@"
    local lines
    lines="$(wc -l <"$tmp/err")"
    [ "$status" -eq 1 ] || fail "$name: exit status $status, not 1"
    [ "$lines" -eq 1 ] || fail "$name: $lines lines on standard error, not one"
    [ ! -s "$tmp/out" ] || fail "$name: printed on standard output"
    grep -q "^keytutor: $pattern" "$tmp/err" || fail "$name: does not say '$pattern'"
    grep -q "QT_QPA_PLATFORM=vnc $binary" "$tmp/err" || fail "$name: does not say how to run it anyway"
    grep -qiE 'qt\.qpa|platform plugin|abort' "$tmp/err" && fail "$name: Qt's own message came through"
    echo "---- $name"
    cat "$tmp/err"
}
refuses "no display at all" "no display (neither DISPLAY nor WAYLAND_DISPLAY is set)"
refuses "an X display nobody serves" "cannot reach the X display DISPLAY=$free_display" DISPLAY="$free_display"
refuses "a Wayland socket that is not there" "no Wayland compositor at WAYLAND_DISPLAY=wayland-gone" \
    WAYLAND_DISPLAY=wayland-gone

# The cases that start the program: the stand-in, with its arguments.
starts() { # starts NAME EXPECTED VAR=VALUE...
    local name="$1" expected="$2"
    shift 2
    run "$stub" "$@"
    [ "$status" -eq 0 ] || fail "$name: exit status $status"
    [ "$(cat "$tmp/out")" = "$expected" ] || fail "$name: '$(cat "$tmp/out")', not '$expected'"
    [ ! -s "$tmp/err" ] || fail "$name: printed '$(cat "$tmp/err")'"
    echo "---- $name: $(cat "$tmp/out")"
}
starts "a platform named by the user" "started platform=offscreen" QT_QPA_PLATFORM=offscreen
starts "a Wayland session without X" "started platform=wayland" WAYLAND_DISPLAY=wayland-test
starts "a Wayland socket named by its path" "started platform=wayland" WAYLAND_DISPLAY="$tmp/xdg/wayland-test"
starts "both, left to Qt" "started platform=" WAYLAND_DISPLAY=wayland-test DISPLAY="$free_display"

if [ "$failures" -ne 0 ]; then
    echo "$failures check(s) failed"
    exit 1
fi
echo "all run-tutor checks passed"
