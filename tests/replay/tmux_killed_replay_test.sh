#!/usr/bin/env bash
# A replay in a real terminal (tmux) killed with SIGKILL: its private high-score folder, which it
# had no chance to remove, goes when the next run makes its own; a live replay's stays. The
# viewer's own table is never touched.
#   tmux_killed_replay_test.sh PROGRAM
. "$(dirname "$0")/tmux_replay_common.sh" "$1"
program_in recorded viewer
mkdir "$work/tmp"
cp "$here/../e2e/game_session.hi3" "$work/recorded/BLOXEN.HI3"
cp "$here/../e2e/scores_name_entry.hi3" "$work/viewer/BLOXEN.HI3"
(cd "$work/recorded" &&
    ./bloxen --script "$here/static_screens.script" --record "$work/session.keys" >/dev/null)

# leftovers: the private folders in the run's temporary folder.
leftovers() { find "$work/tmp" -mindepth 1 -maxdepth 1 -name 'bloxen-table-*' | sort; }
# headless_start: the program started once more, on a table of its own (headless, a script of a
# score line and a wait).
headless_start() {
    (cd "$work/viewer" && printf 'score 1 1 500 "Next"\nwait 1\n' |
        TMPDIR="$work/tmp" ./bloxen --script - >/dev/null 2>&1)
    [ $? = 3 ] || { echo "the headless start did not run its script to the end"; failed=1; }
}

start_in_tmux 80 50 "cd '$work/viewer' && TMPDIR='$work/tmp' TERM=xterm-256color ./bloxen --terminal --replay '$work/session.keys'"
check wait_for "P  R  E  S  E  N  T  S" 20
pid=$(pid_of bloxen)
folder=$(leftovers)
[ "$folder" = "$work/tmp/bloxen-table-$pid-${folder##*-}" ] && [ -f "$folder/BLOXEN.HI3" ] ||
    { echo "the replay (pid $pid) plays against no private table of its own: '$folder'"; failed=1; }
headless_start
[ "$(leftovers)" = "$folder" ] || { echo "a start removed the live replay's folder"; failed=1; }

kill -KILL "$pid"
check wait_for_file "$work/status" 20
[ "$(cat "$work/status")" = 137 ] || { echo "the replay ended with $(cat "$work/status"), not by SIGKILL"; failed=1; }
[ -d "$folder" ] || { echo "the killed replay's folder went before the next start"; failed=1; }
headless_start
[ -z "$(leftovers)" ] || { echo "left behind after the next run made its own folder:"; leftovers; failed=1; }
[ -z "$(ls -A "$work/tmp")" ] || { echo "the headless start left files behind:"; ls -A "$work/tmp"; failed=1; }
cmp -s "$here/../e2e/scores_name_entry.hi3" "$work/viewer/BLOXEN.HI3" ||
    { echo "the viewer's own high-score file changed"; failed=1; }
exit $failed
