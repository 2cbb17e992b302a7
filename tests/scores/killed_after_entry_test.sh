#!/usr/bin/env bash
# A result is on the disk as soon as its name is entered: the program in a real terminal (tmux)
# plays to a game over, a name goes into the table, and while the table shows, the program is
# killed with SIGKILL (as a power cut would end it, with no exit handler). The result stands in
# the file.
#   killed_after_entry_test.sh PROGRAM
. "$(dirname "$0")/../terminal/tmux_common.sh"
begin_tmux_test "$1"

# Low scores in every mode (tests/e2e's), so that any result enters the table.
table=$work/BLOXEN.HI3
cp "$here/../e2e/scores_name_entry.hi3" "$table"

start_in_tmux 80 50 "BLOXEN_HI3='$table' TERM=xterm-256color '$program' --terminal"
to_a_new_game || exit 1
# Every piece dropped at once stacks up in the middle until the next one does not fit.
for _ in $(seq 100); do
    pane_shows "Game Over!" && break
    tmx send-keys -t test Down
    sleep 0.3
done
wait_for "Game Over!" || exit 1
tmx send-keys -t test Enter
wait_for "Enter your name" || exit 1
tmx send-keys -t test Kim Enter
# The table shows once the name is in: the program is still running, and now it is killed.
wait_for "Kim(" || exit 1
pid=$(pid_of bloxen)
[ -n "$pid" ] || stop "the program is not running"
kill -KILL "$pid"
ended_with 137 || exit 1
grep -qa "Kim(" "$table" || fail "the result entered before the kill is not in the file"
finish "killed after the name entry: the result stands in the file"
