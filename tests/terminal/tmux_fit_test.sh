#!/usr/bin/env bash
# A whole game in the smallest terminal each screen size plays in, in tmux: 80x24 with the
# 25-row answer to the first question, or 80x49 (a 50-row terminal less tmux's status line) with
# the 50-row one. From the title through every question, the dialogs and a game to its game over
# and the exit, the pane shows at each step the headless host's dump of the same session (the
# same clock, so the same pieces), leaving out only rows that show nothing.
#   tmux_fit_test.sh PROGRAM ROWS ANSWER
. "$(dirname "$0")/tmux_common.sh"
begin_tmux_test "$1"
rows=$2 answer=$3
. "$here/tmux_session.sh"

# One player, speed 0, a 5-row well.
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
    steps_script
    # The game, tick by tick to its game over and beyond, then the exit.
    echo "tap F2"
    for ((i = 0; i < 250; i++)); do echo "wait 1"; echo screen; done
    printf '%s\n' "tap Enter" "wait 1000ms" screen "tap Esc" "wait 1000ms" screen "tap Y" "wait 2000ms"
} | run_headless || { echo "headless: exit status $?"; tail -3 "$work/dumps" "$work/headless.err"; exit 1; }
first_tick=$((${#steps[@]} + 1))
game_over=$(dump_showing "Game Over!")
[ -n "$game_over" ] || stop "headless: the game never ended"
after_game=$((first_tick + 250))

start_in_tmux 80 "$rows" "$terminal_command"
play_steps 1 ${#steps[@]} || exit 1
screens follow "$first_tick" "$game_over" F2 || exit 1
tmx send-keys -t test Enter
screens wait "$after_game" 20 || exit 1
tmx send-keys -t test Escape
screens wait $((after_game + 1)) 20 || exit 1
tmx send-keys -t test y
check ended_in_order
finish
