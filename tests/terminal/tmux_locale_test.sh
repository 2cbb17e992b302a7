#!/usr/bin/env bash
# The program in a terminal whose locale is not UTF-8 (LANG=C, in tmux): the frames and the
# blocks show as the terminal's line-drawing characters, and not one byte of the output is above
# 0x7F; the program plays and ends as in any other.
#   tmux_locale_test.sh PROGRAM
set -u
program=$1
work=$(mktemp -d)
here=$(dirname "$0")
. "$here/tmux_common.sh"
trap 'cleanup_tmux; rm -rf "$work"' EXIT
[ -x "$program" ] || { echo "no program at $program"; exit 77; }
mkdir -p "$work/terminal"
cp "$program" "$work/terminal/bloxen"
failed=0
check() { "$@" || failed=1; }
drawn() { python3 "$here/tmux_screens.py" "$TMUX_SOCKET" - drawn; }
# shows_drawn PATTERN: until the pane, as drawn, has a line matching PATTERN (a regex).
shows_drawn() {
    local i
    for ((i = 0; i < 300; i++)); do
        drawn | grep -qE -- "$1" && return 0
        sleep 0.05
    done
    echo "the pane never showed, as drawn: $1"
    drawn
    return 1
}
answer() {  # answer PROMPT KEYS...
    wait_for "$1" || return 1
    shift
    tmx send-keys -t test "$@"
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
check wait_for_file "$work/status" 20
[ "$(cat "$work/status" 2>/dev/null)" = 0 ] || { echo "exit status $(cat "$work/status" 2>/dev/null), expected 0"; failed=1; }
check check_terminal_given_back
check wait_for "BLOXEN! version 1.13.102003"
tmx pipe-pane -t test
high=$(python3 -c 'import sys; print(sum(b > 0x7F for b in open(sys.argv[1], "rb").read()))' "$work/output")
[ "$high" = 0 ] || { echo "$high bytes of the output are above 0x7F"; failed=1; }
[ -s "$work/output" ] || { echo "no output was seen"; failed=1; }
exit $failed
