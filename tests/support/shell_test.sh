# Shared by every shell test: its start, how a step fails, waiting with a bound, and its end.
#   . "$(dirname "$0")/../support/shell_test.sh"; begin_test [PROGRAM]
# Sourcing only defines; begin_test (or a family's begin_*_test) starts the test. The exit
# status is what ctest reads: 0 passed, 77 skipped (SKIP_RETURN_CODE), anything else failed.
# KEEP_WORK=1 keeps the test's work folder for a look afterwards.

# begin_test [PROGRAM]: `here`, the test's own folder; `work`, a private folder that goes at the
# end however the test ends (but by SIGKILL, which runs no trap); with PROGRAM, needs_program.
begin_test() {
    set -uo pipefail
    here=$(cd "$(dirname "$0")" && pwd)
    work=$(mktemp -d)
    failed=0
    exit_steps=()
    failure_reports=()
    trap end_test EXIT
    [ $# = 0 ] || needs_program "$1"
}

# at_exit COMMAND: evaluated when the test ends, the last added first.
at_exit() { exit_steps=("$1" "${exit_steps[@]}"); }
# on_failure COMMAND: evaluated when the test ends failed, before the exit steps: what helps to
# see why (a program's own error output, a server's log).
on_failure() { failure_reports+=("$1"); }

end_test() {
    local status=$? step
    if [ "$status" != 0 ] && [ "$status" != 77 ]; then
        for step in "${failure_reports[@]}"; do eval "$step" || true; done
    fi
    for step in "${exit_steps[@]}"; do eval "$step" || true; done
    if [ "${KEEP_WORK:-0}" = 1 ]; then echo "kept $work"; else rm -rf "$work"; fi
}

# fail MESSAGE...: the test fails, and goes on to its next step.
fail() {
    echo "FAIL: $*"
    failed=1
}
# check COMMAND...: a step that says itself why it fails; if it does, the test fails and goes on.
check() { "$@" || failed=1; }
# stop MESSAGE...: the test fails here: what follows needs this step.
stop() {
    fail "$@"
    exit 1
}
# finish [MESSAGE]: the end, with MESSAGE when every step passed.
finish() {
    [ "$failed" = 0 ] && [ $# -gt 0 ] && echo "$*"
    exit "$failed"
}
skip() {
    echo "SKIP: $*"
    exit 77
}

# needs_program PATH: the test is skipped until PATH is built; `program`, its absolute path.
needs_program() {
    [ -n "${1:-}" ] && [ -x "$1" ] || skip "no program at ${1:-(none given)}"
    program=$(realpath "$1")
}

# program_in FOLDER...: each FOLDER made under $work with a copy of the program of its own as
# ./bloxen: a high-score file beside it is that run's own.
program_in() {
    local folder
    for folder in "$@"; do
        mkdir -p "$work/$folder" && cp "$program" "$work/$folder/bloxen" ||
            stop "cannot copy the program into $work/$folder"
    done
}

# show_file FILE [WHAT]: FILE's contents under a heading, if it has any.
show_file() {
    [ -s "$1" ] || return 0
    echo "--- ${2:-$1}:"
    cat "$1"
}

# within SECONDS COMMAND...: true as soon as COMMAND is, asked every 50 ms; false after SECONDS.
within() {
    local seconds=$1 i
    shift
    for ((i = 0; i < seconds * 20; i++)); do
        "$@" && return 0
        sleep 0.05
    done
    return 1
}
