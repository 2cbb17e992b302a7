#!/usr/bin/env bash
# Every end-to-end script run with --record prints what it prints without (a recording changes
# nothing the program shows), and its recording replays headless to the same end, passing every
# check of the screen. A recording edited to press another key stops at the next check that no
# longer holds, naming its line, with status 1.
#   headless_round_trip_test.sh PROGRAM E2E_FOLDER
. "$(dirname "$0")/../support/shell_test.sh"
begin_test "$1"
e2e=$(realpath "$2")

for script in "$e2e"/*.script; do
    name=$(basename "$script" .script)
    [[ $name == *_classic ]] && continue
    program_in "$name"
    run="$work/$name"
    [ -f "$e2e/$name.hi3" ] && cp "$e2e/$name.hi3" "$run/BLOXEN.HI3"
    (cd "$run" && ./bloxen --script "$script" --record recording.keys >live.out 2>live.err </dev/null)
    live=$?
    cmp -s "$run/live.out" "$e2e/$name.expected" || fail "$name: recorded, it printed other than $name.expected"
    (cd "$run" && ./bloxen --script recording.keys >replay.out 2>replay.err </dev/null)
    replayed=$?
    if [ "$replayed" != "$live" ] || [ -s "$run/replay.err" ]; then
        fail "$name: the replay ended with $replayed, the session with $live:"
        cat "$run/replay.err"
    fi
done

# The session that ends by itself, edited: the screen mode it answers (1, 50 rows) made 2.
recording="$work/game_session/recording.keys"
edit=$(grep -n '^press 1$' "$recording" | head -1 | cut -d: -f1)
awk -v at="$edit" 'NR == at { print "press 2"; next } { print }' "$recording" >"$work/edited.keys"
next_check=$(awk -v from="$edit" 'NR > from && /^expect checksum/ { print NR; exit }' "$work/edited.keys")
(cd "$work/game_session" && ./bloxen --script "$work/edited.keys" >/dev/null 2>"$work/edited.err")
status=$?
message="$work/edited.keys:$next_check: the replay no longer shows what was recorded, at tick "
if [ "$status" != 1 ] || ! grep -qF "$message" "$work/edited.err"; then
    fail "the edited recording ended with $status, saying:"
    cat "$work/edited.err"
    echo "(expected status 1 and a line starting: $message)"
fi
finish
