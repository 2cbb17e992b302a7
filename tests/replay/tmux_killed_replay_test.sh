#!/usr/bin/env bash
# A replay in a real terminal (tmux) killed with SIGKILL: its private high-score folder, which it
# had no chance to remove, goes when the next run makes its own; a live replay's stays. The
# viewer's own table is never touched.
#   tmux_killed_replay_test.sh PROGRAM
. "$(dirname "$0")/../terminal/tmux_common.sh"
begin_tmux_test "$1"
. "$here/replay_common.sh"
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
    [ $? = 3 ] || fail "the headless start did not run its script to the end"
}

start_in_tmux 80 50 "cd '$work/viewer' && TMPDIR='$work/tmp' TERM=xterm-256color ./bloxen --terminal --replay '$work/session.keys'"
check wait_for "P  R  E  S  E  N  T  S" 20
pid=$(pid_of bloxen)
folder=$(leftovers)
[ "$folder" = "$work/tmp/bloxen-table-$pid-${folder##*-}" ] && [ -f "$folder/BLOXEN.HI3" ] ||
    fail "the replay (pid $pid) plays against no private table of its own: '$folder'"
headless_start
[ "$(leftovers)" = "$folder" ] || fail "a start removed the live replay's folder"

kill -KILL "$pid"
ended_with 137 || fail "the replay did not end by SIGKILL"
[ -d "$folder" ] || fail "the killed replay's folder went before the next start"
headless_start
[ -z "$(leftovers)" ] || { fail "left behind after the next run made its own folder:"; leftovers; }
[ -z "$(ls -A "$work/tmp")" ] || { fail "the headless start left files behind:"; ls -A "$work/tmp"; }
cmp -s "$here/../e2e/scores_name_entry.hi3" "$work/viewer/BLOXEN.HI3" ||
    fail "the viewer's own high-score file changed"
finish
