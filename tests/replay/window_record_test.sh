#!/usr/bin/env bash
# A session in the window on a real X server (Xvfb), recorded with --record: real key presses
# (xdotool) take it through the setup to two games played to their game over, each with a name
# entered, and out. The recording then replays headless: the picture before the last Escape
# equals the window's there, pixel for pixel, and the table the replay ends with equals the
# high-score file the live run saved.
#   window_record_test.sh BLOXEN
. "$(dirname "$0")/../sdl/xvfb_session.sh"
begin_xvfb_test "$1" convert
. "$here/replay_common.sh"

window_program_in live
program_in headless
cp "$here/../e2e/game_session.hi3" "$work/live/BLOXEN.HI3"
cp "$here/../e2e/game_session.hi3" "$work/headless/BLOXEN.HI3"

# The screens on the way, from a headless run of the same steps: the setup, the about box and
# the table exactly; the dialogs over a game of random pieces by their part of the screen (50
# rows of 8 pixels, 80 columns of 9).
sed 's|^screen$|png SHOT|' "$here/static_screens.script" |
    awk -v dir="$work" '/^png SHOT$/ { print "png " dir "/shot" ++n ".png"; next } { print }
         /^wait 7000ms$/ && !setup { print "png " dir "/setup.png"; setup = 1 }' >"$work/shots.script"
(cd "$work/headless" && ./bloxen --script "$work/shots.script" >/dev/null 2>&1) ||
    stop "the headless run of the same steps failed"
game_over_part=198x56+261+72   # the Game Over! window
name_part=270x8+225+96         # the title of the window that asks for a name
table_part=720x8+0+8           # the title of the table

start_xvfb "$work"
open_window "$work/live" --window --record "$work/session.keys" || stop "the program opened no window"
focus_window "$window"

keys() {  # keys KEY...: each tapped, at a person's pace
    local key
    for key in "$@"; do
        tap_key "$key"
        sleep 0.15
    done
}
tap_key Space
wait_for_picture "$window" "$work/setup.png" "$work/shot.png" 40 || stop "no setup screen"
keys Enter Enter Enter Enter Enter Enter Esc Esc
wait_for_picture "$window" "$work/shot1.png" "$work/shot.png" 20 || stop "no about box"
keys Enter
wait_for_picture "$window" "$work/shot2.png" "$work/shot.png" 20 || stop "no table"
keys Enter
# shows_part EXPECTED PART: the window shows now what EXPECTED shows in PART.
shows_part() {
    screenshot "$window" "$work/now.png" &&
        convert "$work/now.png" -crop "$2" +repage "$work/now_part.png" &&
        convert "$1" -crop "$2" +repage "$work/want_part.png" &&
        same_picture "$work/want_part.png" "$work/now_part.png"
}
# play NAME...: a new game, pieces dropped until it is over, the name typed for the table.
play() {
    local tries
    screenshot "$window" "$work/before.png"
    keys F2
    wait_for_change "$window" "$work/before.png" "$work/shot.png" 10 || stop "F2 started no game"
    for tries in $(seq 150); do
        shows_part "$work/shot3.png" "$game_over_part" && break
        keys Down
    done
    wait_for_part "$window" "$work/shot3.png" "$game_over_part" "$work/shot.png" 5 || stop "no game over"
    keys Enter
    wait_for_part "$window" "$work/shot4.png" "$name_part" "$work/shot.png" 10 || stop "no name asked for"
    keys "$@" Enter
    wait_for_part "$window" "$work/shot5.png" "$table_part" "$work/shot.png" 10 || stop "no table"
    keys Enter
    wait_for_part "$window" "$work/shot6.png" 720x8+0+392 "$work/shot.png" 10 || stop "no game screen"
}
play T U X
play G N U
# The game is over: nothing moves. The picture as it stands before the Escape that leaves.
screenshot "$window" "$work/before_exit.png"
wait_for_picture "$window" "$work/before_exit.png" "$work/shot.png" 5 || stop "the screen does not settle"
keys Esc Y
# Leaving offers each result again, with the name as last entered: Enter takes it.
for tries in $(seq 100); do
    kill -0 "$window_pid" 2>/dev/null || break
    shows_part "$work/shot4.png" "$name_part" 2>/dev/null && keys Enter
    sleep 0.2
done
window_ended_with 0 1 || stop "Escape and Y did not end the program well"

# Headless, the recording up to that Escape draws the same picture; to its end, the same table.
program_in replay
{ before_last_press "$work/session.keys" Esc; echo "png $work/replayed.png"; } >"$work/cut.keys"
(cd "$work/replay" && ./bloxen --script "$work/cut.keys" >"$work/cut.out" 2>&1) || true
same_picture "$work/before_exit.png" "$work/replayed.png" ||
    stop "the replay's picture before the last Escape differs from the window's ($(compare \
        -metric AE "$work/before_exit.png" "$work/replayed.png" null: 2>&1) pixels)"
{ cat "$work/session.keys"; echo scores; } >"$work/whole.keys"
(cd "$work/replay" && ./bloxen --script "$work/whole.keys" >"$work/whole.out" 2>"$work/whole.err") ||
    stop "the replay ended with $?: $(cat "$work/whole.err")"
diff -u <(table_lines "$work/live/BLOXEN.HI3") <(dumped_table "$work/whole.out") ||
    stop "the replay's table differs from the file the live run saved"
grep -q '"tux(' "$work/whole.out" && grep -q '"gnu(' "$work/whole.out" || stop "the names are not in the table"
[ ! -e "$work/replay/BLOXEN.HI3" ] || stop "the replay wrote a high-score file"
finish "window session recorded and replayed: the same picture, the same table"
