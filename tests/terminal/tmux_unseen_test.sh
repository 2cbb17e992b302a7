#!/usr/bin/env bash
# The game while it cannot be seen, in tmux, on the headless host's timeline (the same clock):
# at 80x24 the 50-row answer (with a 20-row well) shows the size message as soon as the screen
# holds more than fits; a game made too small for a while, and one suspended with Ctrl-Z for ten
# seconds, go on after it from where they stopped, no fall step having happened meanwhile; Ctrl-C
# during the game ends with status 130, the terminal as it was and the high scores saved.
#   tmux_unseen_test.sh PROGRAM
. "$(dirname "$0")/tmux_common.sh"
begin_tmux_test "$1"
. "$here/tmux_session.sh"

# Every question at its default: 50 rows, one player, a 20-row well.
steps=(
    "|"
    "tap Space|Space"
    "tap Enter|Enter"
    "tap Enter|Enter"
    "tap Enter|Enter"
    "tap Enter|Enter"
    "tap Enter|Enter"
    "tap Enter|Enter"
    "tap Y|y"
    "tap Y|y"
    "tap Enter|Enter"
    "tap Enter|Enter"
)
{
    steps_script
    echo "tap F2"
    for ((i = 0; i < 150; i++)); do echo "wait 1"; echo screen; done
} | run_headless
[ "$(tail -1 "$work/dumps")" = "script ended" ] || { echo "headless:"; tail -3 "$work/dumps" "$work/headless.err"; exit 1; }
about=$((${#steps[@]} - 2))
game=$((${#steps[@]} + 1))  # the first tick of the game
last=$((game + 149))
# Fall steps of the game, numbered from 0: the dump where each begins.
mapfile -t falls < <(screens changes "$game" "$last")
[ "${#falls[@]}" -ge 8 ] || stop "headless: only ${#falls[@]} fall steps"
# hold_message SECONDS: the size message stands all that time.
hold_message() {
    local i
    for ((i = 0; i < $1 * 10; i++)); do
        pane_shows "BLOXEN needs a terminal" || { echo "the size message went"; return 1; }
        sleep 0.1
    done
}
# stopped_for SECONDS: the program stays stopped all that time.
stopped_for() {
    local i pid
    pid=$(pid_of bloxen)
    for ((i = 0; i < $1 * 10; i++)); do
        [ "$(ps -o state= -p "$pid")" = T ] || { echo "the program is not stopped"; return 1; }
        sleep 0.1
    done
}

start_as_job 80 24 "$terminal_command"
# The title and the questions fit 24 rows, the 50-row answer's too.
play_steps 1 $((about - 1)) || exit 1
# The game's screen under the about box does not: the size message says what it needs.
tmx send-keys -t test y
wait_for "BLOXEN needs a terminal of at least 80 x 49 characters for its 50-row screen" || exit 1
check wait_for "answer 2 to the first"
check hold_message 1
tmx resize-window -t test -x 80 -y 49
screens wait "$about" || exit 1
play_steps $((about + 1)) $((game - 1)) || exit 1

# Too small for three seconds, two fall steps into the game: it goes on from the screen it was
# on when it went out of sight, having run on it only while it could be seen.
screens follow "$game" "${falls[1]}" F2 || exit 1
left=$(screens leave "${falls[1]}" 1 "BLOXEN needs a terminal" resize-window -t test -x 80 -y 24) ||
    { echo "$left"; exit 1; }
read -r at seen <<<"$left"
check hold_message 3
at=$(screens resume "$at" "$seen" 1 resize-window -t test -x 80 -y 49) || { echo "$at"; exit 1; }

# Suspended for ten seconds two fall steps later: after fg, the piece where it was.
left=$(screens leave "$at" 1 "Stopped" send-keys -t test C-z) || { echo "$left"; exit 1; }
read -r at seen <<<"$left"
check stopped_for 10
# The shell wrote the stop's status; fg writes the program's.
rm -f "$work/status"
back=$(screens resume "$at" "$seen" 2 send-keys -t test "fg; echo \$? >'$work/status'" Enter) ||
    { echo "$back"; exit 1; }

# Ctrl-C during the game.
[ ! -e "$work/terminal/BLOXEN.HI3" ] || fail "the high scores were saved before the end"
tmx send-keys -t test C-c
check ended_with 130
tmx send-keys -t test "stty -g >'$work/after'" Enter
check check_terminal_given_back
pane_shows "Score:" && fail "the game's screen stayed"
[ -s "$work/terminal/BLOXEN.HI3" ] || fail "the high scores were not saved"
finish
