#!/usr/bin/env bash
# The program in a terminal whose locale is not UTF-8 (LANG=C, in tmux): the frames and the
# blocks show as the terminal's line-drawing characters, and not one byte of the output is above
# 0x7F; the program plays and ends as in any other.
#   tmux_locale_test.sh PROGRAM
. "$(dirname "$0")/tmux_common.sh"
begin_tmux_test "$1"
program_in terminal
drawn() { python3 "$here/tmux_screens.py" "$TMUX_SOCKET" - drawn; }
drawn_matches() {
    local screen
    screen=$(drawn) && grep -qE -- "$1" <<<"$screen"
}
# shows_drawn PATTERN: until the pane, as drawn, has a line matching PATTERN (a regex).
shows_drawn() {
    within 15 drawn_matches "$1" && return 0
    echo "the pane never showed, as drawn: $1"
    drawn
    return 1
}

start_in_tmux 80 24 "cd '$work/terminal' && LANG=C LC_ALL=C TERM=xterm-256color ./bloxen --terminal"
tmx pipe-pane -O -t test "cat >'$work/output'"
wait_for "P  R  E  S  E  N  T  S" 20 || exit 1
# The title's letters are blocks.
check shows_drawn "▒▒▒▒▒▒▒▒  ▒▒        ▒▒▒▒▒▒▒▒"
tmx send-keys -t test Space
check answer "Input screen mode" 2 Enter
for prompt in "Input start speeds" "Input number playerd" "Input start rows" "Input start mode" \
    "Input size"; do
    check answer "$prompt" Enter
done
check answer "Increase opponent lines" y
check answer "Show next pieces" y
check shows_drawn "^ *┌─+ About BLOXEN! ─+┐$"
check shows_drawn "^ *└─+┘$"
tmx send-keys -t test Enter
check shows_drawn "^┌─+ High Score ─+┐$"
check shows_drawn "│ +10000 │ +10000 │ +10000  │"
tmx send-keys -t test Enter
check wait_for "- Kid -"
tmx send-keys -t test Enter
check wait_for "ESC-Exit F2-New"
tmx send-keys -t test F2
# The well: its walls, its floor and the falling piece are blocks.
check shows_drawn "^ {30}▒{22}$"
check shows_drawn "^ {30}▒ +▒{2,8} +▒"
check answer "ESC-Exit F2-New" Escape
check answer "Are you sure" y
check ended_in_order
tmx pipe-pane -t test
high=$(python3 -c 'import sys; print(sum(b > 0x7F for b in open(sys.argv[1], "rb").read()))' "$work/output")
[ "$high" = 0 ] || fail "$high bytes of the output are above 0x7F"
[ -s "$work/output" ] || fail "no output was seen"
finish
