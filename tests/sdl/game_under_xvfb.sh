#!/usr/bin/env bash
# The whole program in the window on a real X server. Real key presses (xdotool, by X keycode)
# take it through the title and the setup questions to the game screen, open and close the
# keyboard help, play (a new game, a held key, a drop) and leave through the exit question. Each
# screen on the way must equal, pixel for pixel, the headless `png` of the same keys (the window at
# BLOXEN_WINDOW_SCALE=1 with the software renderer). A second run, without an option, opens the
# window too, and ends by SIGTERM. Each runs a copy of the program with the window host's module
# beside it.
# Usage: game_under_xvfb.sh BLOXEN
. "$(dirname "$0")/xvfb_session.sh"
begin_xvfb_test "$1" convert

# To the game screen, then the keyboard help opened and closed.
steps=("${steps_to_game[@]}" "F1|40|help" "Enter|40|game")

program_in headless
window_program_in window

# The headless run of the same keys gives the expected pictures.
{
    steps_script "$work" "${steps[@]}"
    echo "screen"
    # A game with one piece dropped, then the exit question over it.
    printf '%s\n' "tap F2" "wait 40" "tap Down" "wait 40" "tap Esc" "wait 20" "png $work/exit.png"
} >"$work/steps.keys"
status=0
"$work/headless/bloxen" --script "$work/steps.keys" >"$work/headless.out" 2>&1 || status=$?
if [ "$status" != 3 ] || ! grep -q "ESC-Exit F2-New F3-Menu" "$work/headless.out"; then
    echo "--- headless run (exit status $status):"
    tail -n 60 "$work/headless.out"
    stop "the program does not reach its game screen headless"
fi

start_xvfb "$work"
open_window "$work/window" --window || stop "the program opened no window"
focus_window "$window"

play_steps "$window" "$work" "${steps[@]}" || stop "the window did not follow the keys"

# Play: pieces come, a held key moves one (the driver's own repeat), a drop lands it. The pieces
# are random (seeded by the clock), so only the change is checked.
screenshot "$window" "$work/before.png"
tap_key F2
wait_for_change "$window" "$work/before.png" "$work/started.png" 10 || stop "F2 started no game"
hold_key Left 1.2
screenshot "$window" "$work/moved.png"
same_picture "$work/started.png" "$work/moved.png" && stop "holding Left changed nothing"
tap_key Down

# Leave: Escape asks (the question's frame and title, over pieces of their own), Y confirms. The
# result of one drop is far below the table's lowest (1000), so no name is asked for.
tap_key Esc
wait_for_part "$window" "$work/exit.png" 216x8+252+80 "$work/shot.png" 10 ||
    stop "Escape showed no exit question"
tap_key Y
window_ended_with 0 10 || stop "Escape and Y did not end the program well"
[ -s "$work/window/BLOXEN.HI3" ] || stop "no high-score file was saved"

# Leaving early: SIGTERM in the middle of the setup questions ends the program at the next safe
# point with 128 + 15, the high scores saved as they stand. Without an option, where there is a
# display, the program opens its window.
rm "$work/window/BLOXEN.HI3"
open_window "$work/window" || stop "without an option, the program opened no window"
grep -q "$work/window/bloxen-window.so" "/proc/$window_pid/maps" ||
    stop "the window is not the module's beside the program"
focus_window "$window"
tap_key Space
wait_for_picture "$window" "$work/setup.png" "$work/shot.png" 40 || stop "no setup screen the second time"
kill -TERM "$window_pid"
window_ended_with 143 10 || stop "SIGTERM did not end the program at a safe point"
[ -s "$work/window/BLOXEN.HI3" ] || stop "SIGTERM: the high scores were not saved"
finish "game under Xvfb: every screen exact, play and exit through real keys, SIGTERM orderly"
