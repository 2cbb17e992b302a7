#!/usr/bin/env bash
# A display that goes away loses no result: the window on a real X server (Xvfb), real key
# presses to the exit of a game whose result enters the table, and while its name window stands
# the display goes: the X server killed, the program's connection cut by the server, the window
# destroyed from outside. The display library ends the program with exit(1); the program ends
# with that status, not an abort, and the result stands in the whole file, with the name that
# Enter would have given.
#   display_gone_test.sh BLOXEN
. "$(dirname "$0")/../sdl/xvfb_session.sh"
begin_xvfb_test "$1" convert

# Each run has a table of its own, with low scores in every mode (tests/e2e's): any result
# enters. From the game screen a piece is dropped, and the exit asks for the name.
cp "$here/../e2e/scores_name_entry.hi3" "$work/headless.hi3"
{
    steps_script "$work" "${steps_to_game[@]}"
    printf '%s\n' "tap F2" "wait 40" "tap Down" "wait 40" "tap Esc" "wait 20" "png $work/exit.png" \
        "tap Y" "wait 20" "expect 13 27 Player 1 Enter your name:-" "png $work/name.png"
} >"$work/steps.keys"
status=0
BLOXEN_HI3=$work/headless.hi3 "$program" --script "$work/steps.keys" >"$work/headless.out" 2>&1 ||
    status=$?
[ "$status" = 3 ] || stop "the headless run does not reach the name window: $(tail -3 "$work/headless.out")"

window_program_in window
# Opens the window on a new X server and plays to the name window of a new result.
play_to_name_window() {
    cp "$here/../e2e/scores_name_entry.hi3" "$work/window.hi3"
    start_xvfb "$work"
    BLOXEN_HI3=$work/window.hi3 open_window "$work/window" --window || stop "the program opened no window"
    focus_window "$window"
    play_steps "$window" "$work" "${steps_to_game[@]}" || stop "the window did not follow the keys"
    # The pieces are random (seeded by the clock): the game's screens are only seen to change;
    # the exit question's frame and the name window's frame and prompt (not its blinking cursor)
    # are those of the headless run.
    local key
    for key in F2 Down; do  # a new game, a piece dropped
        screenshot "$window" "$work/before.png"
        tap_key "$key"
        wait_for_change "$window" "$work/before.png" "$work/after.png" 10 || stop "$key changed nothing"
    done
    tap_key Esc
    wait_for_part "$window" "$work/exit.png" 216x8+252+80 "$work/shot.png" 10 ||
        stop "Escape showed no exit question"
    tap_key Y
    wait_for_part "$window" "$work/name.png" 270x16+225+88 "$work/shot.png" 10 ||
        stop "the name window never showed"
}

end_by_killing_the_server() {
    kill -KILL "$xvfb_pid"
    wait "$xvfb_pid" 2>/dev/null || true
    xvfb_pid=""
}
end_by_killing_the_connection() { xdotool windowkill "$window"; }
end_by_destroying_the_window() { xdotool windowclose "$window"; }

for way in killing_the_server killing_the_connection destroying_the_window; do
    play_to_name_window
    "end_by_$way"
    window_ended_with 1 || stop "$way: the program did not end with the display library's status"
    stop_xvfb
    # A sanitizer's report ends the program with 1 too.
    ! grep -q 'Sanitizer' "$work/window.err" || stop "$way: a sanitizer found a fault"
    grep -qa 'Player 1(0)' "$work/window.hi3" ||
        stop "$way: the result whose name was being asked for is not in the file"
    [ "$(stat -c %s "$work/window.hi3")" = 2400 ] || stop "$way: the saved table is not whole"
    leftovers=$(find "$work" -name 'window.hi3.new*')
    [ -z "$leftovers" ] || stop "$way: the save left $leftovers"
done
finish "display gone during the name entry (server killed, connection killed, window destroyed):" \
    "exit status 1, the result in the file"
