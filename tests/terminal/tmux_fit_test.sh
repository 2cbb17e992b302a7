#!/usr/bin/env bash
# A whole game in the smallest terminal each screen size plays in, in tmux: 80x24 with the
# 25-row answer to the first question, or 80x49 (a 50-row terminal less tmux's status line) with
# the 50-row one. From the title through every question, the dialogs and a game to its game over
# and the exit, the pane shows at each step the headless host's dump of the same session (the
# same clock, so the same pieces), leaving out only rows that show nothing.
#   tmux_fit_test.sh PROGRAM ROWS ANSWER
set -u
program=$1 rows=$2 answer=$3
work=$(mktemp -d)
here=$(dirname "$0")
. "$here/tmux_common.sh"
trap 'cleanup_tmux; rm -rf "$work"' EXIT
[ -x "$program" ] || { echo "no program at $program"; exit 77; }
ls /usr/lib/*/faketime/libfaketime.so.1 >/dev/null 2>&1 || { echo "libfaketime is not installed"; exit 77; }
mkdir -p "$work/headless" "$work/terminal"
cp "$program" "$work/headless/bloxen"
cp "$program" "$work/terminal/bloxen"

# The session: each step's keys (as the key script names them, then as tmux does), then a dump
# of the screen they lead to. One player, speed 0, a 5-row well.
steps=(
    "|"
    "tap Space|Space"
    "type $answer;tap Enter|$answer Enter"
    "tap Enter|Enter"
    "tap Enter|Enter"
    "tap Enter|Enter"
    "tap Enter|Enter"
    "type 1;tap Enter|1 Enter"
    "tap Y|y"
    "tap Y|y"
    "tap Enter|Enter"
)
# The 25-row screen shows the table of high scores in two windows.
[ "$answer" = 2 ] && steps+=("tap Enter|Enter")
steps+=("tap Enter|Enter")
{
    echo "clock 12:00:00.00"
    echo "wait 6000ms"
    echo screen
    for step in "${steps[@]:1}"; do
        tr ';' '\n' <<<"${step%%|*}"
        echo "wait 1000ms"
        echo screen
    done
    # The game, tick by tick to its game over and beyond.
    echo "tap F2"
    for ((i = 0; i < 250; i++)); do echo "wait 1"; echo screen; done
    echo "tap Enter"
    echo "wait 1000ms"
    echo screen
    echo "tap Esc"
    echo "wait 1000ms"
    echo screen
    echo "tap Y"
    echo "wait 2000ms"
} >"$work/session.script"
(cd "$work/headless" && ./bloxen --script "$work/session.script" >"$work/dumps" 2>"$work/headless.err")
status=$?
[ "$status" = 0 ] || { echo "headless: exit status $status"; tail -3 "$work/dumps" "$work/headless.err"; exit 1; }
# Dump numbers: the game's first tick after the steps, and the first with the game over.
first_tick=$((${#steps[@]} + 1))
game_over=$(awk '/^screen [0-9]+x[0-9]+ tick/ { n++ } /Game Over!/ { print n; exit }' "$work/dumps")
[ -n "$game_over" ] || { echo "headless: the game never ended"; exit 1; }
after_game=$((first_tick + 250))

failed=0
screens() { python3 "$here/tmux_screens.py" "$TMUX_SOCKET" "$work/dumps" "$@"; }
step() {  # step N: the pane shows dump N
    screens wait "$1" 20 || { failed=1; return 1; }
}

# The terminal's time of day is the headless one's, so the pieces are the same.
start_in_tmux 80 "$rows" "cd '$work/terminal' && $(at_noon TERM=xterm-256color ./bloxen --terminal)"
for ((n = 1; n <= ${#steps[@]}; n++)); do
    keys=${steps[n - 1]#*|}
    # shellcheck disable=SC2086
    [ -n "$keys" ] && tmx send-keys -t test $keys
    step "$n" || exit 1
done
tmx send-keys -t test F2
screens follow "$first_tick" "$game_over" || exit 1
tmx send-keys -t test Enter
step "$after_game" || exit 1
tmx send-keys -t test Escape
step $((after_game + 1)) || exit 1
tmx send-keys -t test y
check() { "$@" || failed=1; }
check wait_for_file "$work/status" 20
[ "$(cat "$work/status" 2>/dev/null)" = 0 ] || { echo "exit status $(cat "$work/status" 2>/dev/null), expected 0"; failed=1; }
check check_terminal_given_back
check wait_for "BLOXEN! version 1.13.102003"
exit $failed
