#!/usr/bin/env bash
# The whole program on the terminal host in a real terminal (tmux): keys sent with send-keys
# take it from the title through the setup questions to the game screen, each screen captured
# from the pane equals the headless host's dump at the same point, and the exit leaves the
# closing lines on the main screen and the terminal as it was; a resize too small and back while
# a dialog waits loses nothing.
#   tmux_game_test.sh PROGRAM
. "$(dirname "$0")/tmux_common.sh"
begin_tmux_test "$1"
program_in headless terminal

# The keys of the way to the game screen: any key at the title, Enter at the numeric
# questions, Escape at the yes/no ones, Enter at the about box and at the high-score table.
cat >"$work/reach.script" <<'SCRIPT'
wait 1000ms
tap Space
wait 3000ms
tap Enter
wait 200ms
tap Enter
wait 200ms
tap Enter
wait 200ms
tap Enter
wait 200ms
tap Enter
wait 200ms
tap Enter
wait 200ms
tap Esc
wait 200ms
tap Esc
wait 1000ms
screen
tap Enter
wait 1000ms
screen
tap Enter
wait 1000ms
screen
expect 50 1 ESC-Exit F2-New
SCRIPT
if ! (cd "$work/headless" && ./bloxen --script "$work/reach.script" >"$work/dumps" 2>"$work/headless.err"); then
    [ "$(tail -1 "$work/dumps" 2>/dev/null)" = "script ended" ] || {
        echo "the program does not reach the game screen headless:"
        tail -3 "$work/dumps" "$work/headless.err" 2>/dev/null
        exit 1
    }
fi
# One file per dump, without its header line and trailing blanks.
awk -v dir="$work" '/^screen [0-9]+x[0-9]+ tick/ { n++; next } /^script ended$/ { next } n { print > (dir "/expected" n) }' "$work/dumps"
for n in 1 2 3; do trim <"$work/expected$n" >"$work/want$n"; done

# wait_for_screen N: until the pane shows dump N (a dialog draws its parts one after another);
# the differences when it never does.
wait_for_screen() {
    wait_for_pane "$work/want$1" "$work/got$1" 15 "screen $1 differs from the headless dump"
}

start_in_tmux 80 50 "cd '$work/terminal' && TERM=xterm-256color ./bloxen --terminal"
wait_for "P  R  E  S  E  N  T  S" 20 || exit 1
tmx send-keys -t test Space
check answer "Input screen mode" Enter
check answer "Input start speeds" Enter
check answer "Input number playerd" Enter
check answer "Input start rows" Enter
check answer "Input start mode" Enter
check answer "Input size" Enter
check answer "Increase opponent lines" Escape
check answer "Show next pieces" Escape
check wait_for_screen 1
# Too small while the about box waits: the size message; large again: the box as it was, still
# waiting for its Enter.
tmx resize-window -t test -x 20 -y 10
check wait_for "BLOXEN needs a"
check wait_for "80 x 49"
tmx resize-window -t test -x 80 -y 50
check wait_for_screen 1
tmx send-keys -t test Enter
check wait_for_screen 2
tmx send-keys -t test Enter
check wait_for_screen 3
check answer "ESC-Exit F2-New" Escape
check answer "Are you sure" y
check ended_in_order
finish
