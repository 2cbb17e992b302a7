#!/usr/bin/env bash
# The whole program in the window on a real X server. Real key presses (xdotool, by X keycode)
# take it through the title and the setup questions to the game screen, open and close the
# keyboard help, play (a new game, a held key, a drop) and leave through the exit question. Each
# screen on the way must equal, pixel for pixel, the headless `png` of the same keys (the window at
# BLOXEN_WINDOW_SCALE=1 with the software renderer). A second run, without an option, opens the
# window too, and ends by SIGTERM. Each runs a copy of the program with the window host's module
# beside it.
# Usage: game_under_xvfb.sh BLOXEN
set -euo pipefail
bloxen=${1:-}
here=$(cd "$(dirname "$0")" && pwd)
skip() {
    echo "SKIP: $*"
    exit 77
}
[ -n "$bloxen" ] && [ -x "$bloxen" ] || skip "the bloxen program is not built yet"
source "$here/xvfb_session.sh"
require_tools Xvfb xdotool xset import compare convert

work=$(mktemp -d)
game_pid=""
finish() {
    [ -n "$game_pid" ] && kill "$game_pid" 2>/dev/null || true
    stop_xvfb
    rm -rf "$work"
}
trap finish EXIT
fail() {
    echo "FAIL: $*" >&2
    [ -f "$work/window.err" ] && { echo "--- program's stderr:" >&2; cat "$work/window.err" >&2; }
    exit 1
}

# To the game screen, then the keyboard help opened and closed.
steps=("${steps_to_game[@]}" "F1|40|help" "Enter|40|game")

# Each program runs from a directory of its own, so that its high-score file is its own.
mkdir "$work/headless" "$work/window"
cp "$bloxen" "$work/headless/bloxen"
cp "$bloxen" "$work/window/bloxen"
cp "$(dirname "$bloxen")/bloxen-window.so" "$work/window/"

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
    fail "the program does not reach its game screen headless"
fi

start_xvfb "$work"
(cd "$work/window" && BLOXEN_WINDOW_SCALE=1 SDL_VIDEODRIVER=x11 SDL_RENDER_DRIVER=software SDL_AUDIODRIVER=dummy \
    exec ./bloxen --window >"$work/window.out" 2>"$work/window.err") &
game_pid=$!
window=$(wait_for_window) || fail "the program opened no window"
focus_window "$window"

play_steps "$window" "$work" "${steps[@]}" || fail "the window did not follow the keys"

# Play: pieces come, a held key moves one (the driver's own repeat), a drop lands it. The pieces
# are random (seeded by the clock), so only the change is checked.
screenshot "$window" "$work/before.png"
tap_key F2
wait_for_change "$window" "$work/before.png" "$work/started.png" 10 || fail "F2 started no game"
hold_key Left 1.2
screenshot "$window" "$work/moved.png"
same_picture "$work/started.png" "$work/moved.png" && fail "holding Left changed nothing"
tap_key Down

# Leave: Escape asks (the question's frame and title, over pieces of their own), Y confirms. The
# result of one drop is far below the table's lowest (1000), so no name is asked for.
tap_key Esc
wait_for_part "$window" "$work/exit.png" 216x8+252+80 "$work/shot.png" 10 ||
    fail "Escape showed no exit question"
tap_key Y
for tries in $(seq 50); do
    kill -0 "$game_pid" 2>/dev/null || break
    sleep 0.2
done
if kill -0 "$game_pid" 2>/dev/null; then
    screenshot "$window" "$work/stuck.png" || true
    fail "the program did not end after Escape and Y"
fi
status=0
wait "$game_pid" || status=$?
game_pid=""
[ "$status" = 0 ] || fail "the program ended with status $status"
[ -s "$work/window/BLOXEN.HI3" ] || fail "no high-score file was saved"

# Leaving early: SIGTERM in the middle of the setup questions ends the program at the next safe
# point with 128 + 15, the high scores saved as they stand. Without an option, where there is a
# display, the program opens its window.
rm "$work/window/BLOXEN.HI3"
(cd "$work/window" && BLOXEN_WINDOW_SCALE=1 SDL_VIDEODRIVER=x11 SDL_RENDER_DRIVER=software SDL_AUDIODRIVER=dummy \
    exec ./bloxen >"$work/window.out" 2>"$work/window.err") &
game_pid=$!
window=$(wait_for_window) || fail "without an option, the program opened no window"
grep -q "$work/window/bloxen-window.so" "/proc/$game_pid/maps" ||
    fail "the window is not the module's beside the program"
focus_window "$window"
tap_key Space
wait_for_picture "$window" "$work/setup.png" "$work/shot.png" 40 || fail "no setup screen the second time"
kill -TERM "$game_pid"
program_ends "$game_pid" 10 || fail "SIGTERM: the program did not end"
status=0
wait "$game_pid" || status=$?
game_pid=""
[ "$status" = 143 ] || fail "SIGTERM: the program ended with status $status, not 143"
[ -s "$work/window/BLOXEN.HI3" ] || fail "SIGTERM: the high scores were not saved"
echo "game under Xvfb: every screen exact, play and exit through real keys, SIGTERM orderly"
