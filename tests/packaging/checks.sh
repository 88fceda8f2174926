# Sourced by the packaging checks: `check MESSAGE COMMAND...` runs the
# command, prints ok or FAIL with the message and counts the failures;
# `finish WHAT` ends the script with the count.
failures=0

check() {
    local message="$1"
    shift
    if "$@"; then
        echo "ok   $message"
    else
        echo "FAIL $message"
        failures=$((failures + 1))
    fi
}

finish() {
    if [ "$failures" -ne 0 ]; then
        echo "$failures check(s) failed"
        exit 1
    fi
    echo "all $1 checks passed"
}
