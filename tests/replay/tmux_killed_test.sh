#!/usr/bin/env bash
# A recorded session in a real terminal (tmux) killed with SIGKILL in the middle of a game: the
# recording it leaves replays headless up to its last key, where the screen equals the pane's at
# the kill, and then ends as a script that ran out (status 3).
#   tmux_killed_test.sh PROGRAM
. "$(dirname "$0")/../terminal/tmux_common.sh"
begin_tmux_test "$1"
. "$here/replay_common.sh"
program_in live replay

start_in_tmux 80 50 "cd '$work/live' && TERM=xterm-256color ./bloxen --terminal --record '$work/killed.keys'"
to_a_new_game || exit 1
# A few moves and drops, then the keyboard help, whose screen stands still until its Enter.
for key in Left Left Down Right Up Down Down; do
    tmx send-keys -t test "$key"
    sleep 0.3
done
tmx send-keys -t test F1
check wait_for "Keyboard Help"
wait_until_settled  # its OK button is drawn after the box
pane | trim >"$work/pane_at_kill"
kill -KILL "$(pid_of bloxen)"
ended_with 137 || fail "the run did not end by SIGKILL"

# The last line the session wrote is its last key, F1 (its release, or its press when the kill
# came first); the replay runs to there, then the script ends.
grep -q '^\(press\|release\) F1$' <(tail -2 "$work/killed.keys") ||
    { fail "the recording does not end with the last key:"; tail -5 "$work/killed.keys"; }
(cd "$work/replay" && ./bloxen --script "$work/killed.keys" >"$work/replay.out" 2>"$work/replay.err")
status=$?
[ "$status" = 3 ] && [ "$(tail -1 "$work/replay.out")" = "script ended" ] ||
    { fail "the replay ended with $status:"; cat "$work/replay.err"; }
# A moment after the last key, the help stands on the screen as the pane showed it.
{ cat "$work/killed.keys"; echo "wait 10"; echo screen; } >"$work/seen.keys"
(cd "$work/replay" && ./bloxen --script "$work/seen.keys" >"$work/seen.out" 2>&1)
diff -u "$work/pane_at_kill" <(last_dump "$work/seen.out" | as_the_terminal_shows) ||
    fail "the replay's screen after the last key differs from the pane's at the kill"
finish
