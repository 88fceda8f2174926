#!/usr/bin/env bash
# The program started through scripts/run-tutor, as `make run` does, where
# there is no display: it prints one line that says so and how to run it
# anyway, instead of letting Qt abort; --help, --version and an unknown
# option answer without a display too. run-tutor passes the environment and
# the arguments on. (That a Wayland-only session gets Qt's Wayland platform
# is shown by wayland_smoke, against a real compositor.)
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

# The command line, answered before any display is needed.
answers() { # answers NAME STATUS STREAM PATTERN ARGS...
    local name="$1" expected="$2" stream="$3" pattern="$4"
    shift 4
    env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM timeout 20 "$run_tutor" "$binary" "$@" \
        >"$tmp/out" 2>"$tmp/err"
    status=$?
    [ "$status" -eq "$expected" ] || fail "$name: exit status $status, not $expected"
    grep -q "$pattern" "$tmp/$stream" || fail "$name: does not say '$pattern'"
    grep -qiE 'qt\.qpa|platform plugin|abort' "$tmp/err" && fail "$name: Qt's own message came through"
    echo "---- $name (exit $status)"
    cat "$tmp/out" "$tmp/err"
}
answers "--help" 0 out "^Usage: keytutor \[options\]" --help
answers "-h" 0 out "^  -v, --version" -h
answers "--version" 0 out "^keytutor 3.0$" --version
answers "an unknown option" 2 err "^keytutor: Unknown option 'bogus'; see keytutor --help$" --bogus
[ "$(wc -l <"$tmp/err")" -eq 1 ] || fail "an unknown option: not one line"
answers "an argument: the program starts (here: no display)" 1 err "^keytutor: no display" lesson.txt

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
starts "both, left to Qt" "started platform=" WAYLAND_DISPLAY=wayland-test DISPLAY="$free_display"

if [ "$failures" -ne 0 ]; then
    echo "$failures check(s) failed"
    exit 1
fi
echo "all run-tutor checks passed"
