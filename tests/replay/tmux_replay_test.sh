#!/usr/bin/env bash
# A headless session recorded with --record (the setup, a game to its end, a name, the table, the
# exit), watched with --replay in a real terminal (tmux): the pane shows each screen that the
# session dumped, in order, the replay takes the session's own time, the viewer's keys change
# nothing, and it ends as the session did. Escape stops another replay at once; an edited
# recording stops where it no longer matches, saying so once the terminal is given back.
#   tmux_replay_test.sh PROGRAM
. "$(dirname "$0")/../terminal/tmux_common.sh"
begin_tmux_test "$1"
. "$here/replay_common.sh"
program_in recorded viewer
cp "$here/../e2e/game_session.hi3" "$work/recorded/BLOXEN.HI3"
(cd "$work/recorded" &&
    ./bloxen --script "$here/static_screens.script" --record "$work/session.keys" >"$work/dumps")
# The screens the session dumped while the game ran (on 50 rows), one file each.
awk -v dir="$work" '/^screen 80x50 tick/ { n++; on = 1; next } /^(screen|attrs|scores) / { on = 0 }
     on { print > (dir "/dump" n) }' "$work/dumps"
dumps=$(ls "$work"/dump[0-9]* | wc -l)
[ "$dumps" = 6 ] || stop "the session dumped $dumps screens on 50 rows, not 6"
ticks=$(awk '/^screen 80x25 tick/ { t = $4 } END { print t }' "$work/dumps")

# wait_for_dump N: until the pane shows dump N.
wait_for_dump() {
    as_the_terminal_shows <"$work/dump$1" | trim >"$work/want$1"
    wait_for_pane "$work/want$1" "$work/got$1" 60 "the pane never showed dump $1"
}

# The whole replay, with keys of the viewer's on the way, which do nothing.
start=$(date +%s.%N)
start_in_tmux 80 50 "cd '$work/viewer' && TERM=xterm-256color ./bloxen --terminal --replay '$work/session.keys'"
wait_for "P  R  E  S  E  N  T  S" 20 || exit 1
tmx send-keys -t test Space F2 x Left
for ((n = 1; n <= dumps; n++)); do
    check wait_for_dump "$n"
    # The about box and the table would close on these; the game would start.
    [ "$n" -le 2 ] && tmx send-keys -t test Enter Space F2
done
ended_with 0 60 || fail "the replay did not end well"
end=$(date +%s.%N)
check check_terminal_given_back
check wait_for "Thank you for playing!"
# In real time: not sooner than the session's own length (its end at tick $ticks).
python3 -c "import sys; sys.exit(0 if $end - $start >= $ticks * 65536 / 1193182 else 1)" ||
    fail "the replay took $(python3 -c "print($end - $start)") s, less than the session's $ticks ticks"
[ ! -e "$work/viewer/BLOXEN.HI3" ] || fail "the replay wrote the viewer's high-score file"

# Escape stops a replay at once, with status 0, the terminal as it was.
cleanup_tmux
start_in_tmux 80 50 "cd '$work/viewer' && TERM=xterm-256color ./bloxen --terminal --replay '$work/session.keys'"
check wait_for "P  R  E  S  E  N  T  S" 20
tmx send-keys -t test Escape
ended_with 0 10 || fail "Escape: the replay did not end well"
check check_terminal_given_back

# A recording edited (the screen mode answered 2, 25 rows, in place of the default) goes its own
# way from there: it stops at the next check, saying where, with status 1.
cleanup_tmux
awk '!done && /^press Enter$/ { print "press 2"; done = 1; next } { print }' "$work/session.keys" >"$work/edited.keys"
start_in_tmux 80 50 "cd '$work/viewer' && TERM=xterm-256color ./bloxen --terminal --replay '$work/edited.keys'"
ended_with 1 60 || fail "edited: the replay did not end as it should"
check wait_for "the replay no longer shows"
check check_terminal_given_back
finish
