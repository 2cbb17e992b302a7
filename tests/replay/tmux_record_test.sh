#!/usr/bin/env bash
# A session in a real terminal (tmux), recorded with --record: real keys through send-keys take it
# through the title and the setup to two games played to their game over, each with a name
# entered, and out. The recording then replays headless: the screen before the last key equals
# the pane's capture there, the closing lines equal the pane's, the table the replay ends with
# equals the high-score file the live run saved, and the live one was the only one written.
#   tmux_record_test.sh PROGRAM
. "$(dirname "$0")/../terminal/tmux_common.sh"
begin_tmux_test "$1"
. "$here/replay_common.sh"
# The live run keeps its high-score file beside its own copy of the program; it starts with low
# scores, so that every game's result enters the table.
program_in live replay
cp "$here/../e2e/game_session.hi3" "$work/live/BLOXEN.HI3"
# play_to_the_end NAME: drops pieces until the game is over, then enters NAME for the table.
play_to_the_end() {
    local i
    for ((i = 0; i < 200; i++)); do
        pane_shows "Game Over!" && break
        tmx send-keys -t test Down
        sleep 0.2
    done
    answer "Game Over!" Enter || return 1
    answer "Enter your name" "$1" || return 1
    wait_for "$1" || return 1
    # The name's box and the table have the same title: each is waited out on its own.
    tmx send-keys -t test Enter
    wait_for_gone "Enter your name" || return 1
    answer "High Score" Enter || return 1
    wait_for_gone "High Score"
}

start_in_tmux 80 50 "cd '$work/live' && TERM=xterm-256color ./bloxen --terminal --record '$work/session.keys'"
to_a_new_game || exit 1
check play_to_the_end Tux
tmx send-keys -t test F2
check play_to_the_end Gnu
wait_until_settled  # the game is over: nothing moves once the last frame is in
pane | trim >"$work/pane_before_exit"
tmx send-keys -t test Escape
check answer "Are you sure" y
# Leaving offers each result again, with the name as last entered: Enter takes it.
for ((i = 0; i < 100; i++)); do
    [ -s "$work/status" ] && break
    pane_shows "Enter your name" && tmx send-keys -t test Enter
    sleep 0.2
done
ended_with 0 || fail "the live run did not end well"
check wait_for "Thank you for playing!"
pane | trim >"$work/pane_after_exit"
grep -q '^press ' "$work/session.keys" || stop "no key was recorded"

# The whole recording replays headless from a folder of its own, to the program's end; the
# screen it ends with holds the closing lines that the pane shows, and its table is the file's.
{ cat "$work/session.keys"; echo screen; echo scores; } >"$work/whole.keys"
(cd "$work/replay" && ./bloxen --script "$work/whole.keys" >"$work/whole.out" 2>"$work/whole.err")
status=$?
[ "$status" = 0 ] || { fail "the replay ended with $status:"; cat "$work/whole.err"; }
last_dump "$work/whole.out" | grep -v '^$' >"$work/closing"
grep -Fxf "$work/closing" "$work/pane_after_exit" | cmp -s - "$work/closing" ||
    { fail "the closing lines differ:"; cat "$work/closing"; cat "$work/pane_after_exit"; }
diff -u <(table_lines "$work/live/BLOXEN.HI3") <(dumped_table "$work/whole.out") ||
    fail "the replay's table differs from the file the live run saved"
grep -q '"Tux(' "$work/whole.out" && grep -q '"Gnu(' "$work/whole.out" ||
    fail "the names entered are not in the table"
[ ! -e "$work/replay/BLOXEN.HI3" ] || fail "the replay wrote a high-score file"

# Up to the Escape that left: the screen the pane showed before it.
{ before_last_press "$work/session.keys" Esc; echo screen; } >"$work/cut.keys"
(cd "$work/replay" && ./bloxen --script "$work/cut.keys" >"$work/cut.out" 2>&1)
diff -u "$work/pane_before_exit" <(last_dump "$work/cut.out" | as_the_terminal_shows) ||
    fail "the replay's screen before the last key differs from the pane's"
finish
