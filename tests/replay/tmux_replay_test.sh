#!/usr/bin/env bash
# A headless session recorded with --record (the setup, a game to its end, a name, the table, the
# exit), watched with --replay in a real terminal (tmux): the pane shows each screen that the
# session dumped, in order, the replay takes the session's own time, the viewer's keys change
# nothing, and it ends as the session did. Escape stops another replay at once; an edited
# recording stops where it no longer matches, saying so once the terminal is given back.
#   tmux_replay_test.sh PROGRAM
. "$(dirname "$0")/tmux_replay_common.sh" "$1"
program_in recorded viewer
cp "$here/../e2e/game_session.hi3" "$work/recorded/BLOXEN.HI3"
(cd "$work/recorded" &&
    ./bloxen --script "$here/static_screens.script" --record "$work/session.keys" >"$work/dumps")
# The screens the session dumped while the game ran (on 50 rows), one file each.
awk -v dir="$work" '/^screen 80x50 tick/ { n++; on = 1; next } /^(screen|attrs|scores) / { on = 0 }
     on { print > (dir "/dump" n) }' "$work/dumps"
dumps=$(ls "$work"/dump[0-9]* | wc -l)
[ "$dumps" = 6 ] || { echo "the session dumped $dumps screens on 50 rows, not 6"; exit 1; }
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
check wait_for_file "$work/status" 60
end=$(date +%s.%N)
[ "$(cat "$work/status")" = 0 ] || { echo "the replay ended with $(cat "$work/status")"; failed=1; }
check check_terminal_given_back
check wait_for "Thank you for playing!"
# In real time: not sooner than the session's own length (its end at tick $ticks).
python3 -c "import sys; sys.exit(0 if $end - $start >= $ticks * 65536 / 1193182 else 1)" ||
    { echo "the replay took $(python3 -c "print($end - $start)") s, less than the session's $ticks ticks"; failed=1; }
[ ! -e "$work/viewer/BLOXEN.HI3" ] || { echo "the replay wrote the viewer's high-score file"; failed=1; }

# Escape stops a replay at once, with status 0, the terminal as it was.
cleanup_tmux
start_in_tmux 80 50 "cd '$work/viewer' && TERM=xterm-256color ./bloxen --terminal --replay '$work/session.keys'"
check wait_for "P  R  E  S  E  N  T  S" 20
tmx send-keys -t test Escape
check wait_for_file "$work/status" 10
[ "$(cat "$work/status")" = 0 ] || { echo "Escape: the replay ended with $(cat "$work/status")"; failed=1; }
check check_terminal_given_back

# A recording edited (the screen mode answered 2, 25 rows, in place of the default) goes its own
# way from there: it stops at the next check, saying where, with status 1.
cleanup_tmux
awk '!done && /^press Enter$/ { print "press 2"; done = 1; next } { print }' "$work/session.keys" >"$work/edited.keys"
start_in_tmux 80 50 "cd '$work/viewer' && TERM=xterm-256color ./bloxen --terminal --replay '$work/edited.keys'"
check wait_for_file "$work/status" 60
[ "$(cat "$work/status")" = 1 ] || { echo "edited: the replay ended with $(cat "$work/status")"; failed=1; }
check wait_for "the replay no longer shows"
check check_terminal_given_back
exit $failed
