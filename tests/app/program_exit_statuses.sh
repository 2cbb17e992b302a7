#!/usr/bin/env bash
# Runs a program built from src/app with command lines that end before or early in the game, and
# checks each exit status and a line of what it printed.
#   program_exit_statuses.sh PROGRAM
. "$(dirname "$0")/../support/shell_test.sh"
begin_test "$1"
exec </dev/null
printf 'wait 1\n\njump\n' >"$work/bad.script"
printf 'wait 1\n' >"$work/short.script"
printf 'wait 30\nexpect 1 1 not on the screen\nscreen\n' >"$work/wrong.script"

# expect_run STATUS TEXT ARGUMENTS...: the run exits with STATUS and prints a line holding TEXT.
# Its standard input is the caller's (empty unless redirected).
expect_run() {
    local expected_status=$1 text=$2
    shift 2
    local output status
    output=$("$program" "$@" 2>&1)
    status=$?
    if [ "$status" != "$expected_status" ] || ! grep -qF -- "$text" <<<"$output"; then
        fail "$* gave status $status (expected $expected_status) and printed:"
        echo "$output"
        echo "(expected a line holding: $text)"
    fi
}

expect_run 0 "BLOXEN! version 1.13.102003" --version
expect_run 0 "usage: $(basename "$program") [--window | --terminal | --script FILE] [--record FILE]" --help
expect_run 2 "unknown argument \"--fullscreen\"" --fullscreen
expect_run 2 "usage: " --fullscreen
expect_run 2 "\"--help\" cannot go with \"--version\"" --version --help
expect_run 2 "\"--record\" cannot go with \"--replay\"" --replay "$work/short.script" --record x
expect_run 2 "--script needs a FILE" --script
expect_run 2 "cannot open the script $work/none.script: No such file or directory" --script "$work/none.script"
expect_run 2 "$work/bad.script:3: unknown command \"jump\"" --script "$work/bad.script"
expect_run 3 "script ended" --script "$work/short.script"
expect_run 1 "$work/wrong.script:2: expect failed: row 1 from column 1 shows" --script "$work/wrong.script"
expect_run 3 "screen 80x25 tick 0" --script - < <(printf 'screen\nwait 2\n')
expect_run 1 "cannot write the recording $work/none/r.keys: No such file or directory" \
    --script "$work/short.script" --record "$work/none/r.keys"
# A recording over the script it plays, however the path is spelt, would empty it: refused.
cp "$work/short.script" "$work/short.before"
expect_run 2 "the recording $work/./short.script would overwrite the script it plays" \
    --script "$work/short.script" --record "$work/./short.script"
cmp -s "$work/short.script" "$work/short.before" || fail "the script was emptied"
expect_run 2 "cannot open the script $work/none.keys" --replay "$work/none.keys"
expect_run 2 "$work/bad.script:3: unknown command \"jump\"" --terminal --replay "$work/bad.script"
# What a script holds, shown in a message, cannot drive the terminal: its controls come as \xNN.
printf 'wait 1\ntap \033]0;owned\007\n' >"$work/hostile.script"
expect_run 2 'hostile.script:2: unknown key "\x1B]0;owned\x07"' --script "$work/hostile.script"
if "$program" --replay "$work/hostile.script" 2>&1 | grep -q $'\033'; then
    fail "a control character reached the terminal"
fi
# Nor through a message while the script runs: a dump to a path that cannot be written.
printf 'wait 1\npng %s/none/\033]0;owned\007.png\n' "$work" >"$work/hostile_png.script"
expect_run 1 'hostile_png.script:2: cannot write '"$work"'/none/\x1B]0;owned\x07.png' \
    --script "$work/hostile_png.script"
if "$program" --script "$work/hostile_png.script" 2>&1 | grep -q $'\033'; then
    fail "a message while the script ran sent a control character to the terminal"
fi

# A script with a table of its own shows that table, and the player's file stays as it was, even
# though the program saves when the script ends.
printf 'score 4 1 777 "Own"\nwait 20\nscores\nwait 1\n' >"$work/own.script"
printf 'not a table' >"$work/mine.hi3"
BLOXEN_HI3="$work/mine.hi3" expect_run 3 'score 4 1 777 "Own"' --script "$work/own.script"
[ "$(cat "$work/mine.hi3")" = "not a table" ] || fail "the player's table was written"
finish
