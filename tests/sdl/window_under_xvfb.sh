#!/usr/bin/env bash
# The window host on a real X server: its picture equals the rasterizer's PNG of the same screen
# pixel for pixel (at BLOXEN_WINDOW_SCALE=1) however it is drawn, and real key presses and
# releases, sent by X keycode, arrive as the set 1 codes with the characters typed. Without a
# graphics card no OpenGL library is loaded unless asked for.
# Usage: window_under_xvfb.sh PROBE
. "$(dirname "$0")/xvfb_session.sh"
begin_xvfb_test "$1"
probe=$program
on_failure 'show_file "$work/out" "what the probe printed"'

start_xvfb "$work"

# Waits until the probe has printed `count` lines in all.
printed_lines() { [ "$(wc -l <"$work/out")" -ge "$1" ]; }
wait_for_lines() { within 5 printed_lines "$1"; }

# F10 tapped after keys fences them off: the X server and SDL keep the order, so every event of
# the keys has come once F10's release has.
fence="down 44
up 44"
# Sends keys (xdotool keydown/keyup arguments), then the fence, and prints the events that the
# probe printed for the keys.
events_of() {
    local keys=$1 before tries got
    before=$(wc -l <"$work/out")
    # shellcheck disable=SC2086
    xdotool $keys keydown 76 keyup 76
    for tries in $(seq 100); do
        got=$(tail -n +$((before + 1)) "$work/out")
        if [ "$(printf '%s\n' "$got" | tail -n 2)" = "$fence" ]; then
            printf '%s\n' "$got" | head -n -2
            return 0
        fi
        sleep 0.05
    done
    printf '%s\n' "$got"
    return 1
}

# Sends keys and checks the events the probe prints for them.
expect_events() {
    local what=$1 keys=$2 expected=$3 got
    got=$(events_of "$keys") || stop "$what: the fence never came after
$got"
    [ "$got" = "$expected" ] || stop "$what: expected
$expected
got
$got"
}

for rows in 25 50; do
    : >"$work/out"
    BLOXEN_WINDOW_SCALE=1 SDL_RENDER_DRIVER=software SDL_AUDIODRIVER=dummy \
        "$probe" "$work/expected.png" "$rows" >"$work/out" 2>"$work/window.err" &
    window_pid=$!
    wait_for_lines 1 || stop "the probe did not start"
    [ "$(head -n 1 "$work/out")" = ready ] || stop "the probe did not start"
    window=$(wait_for_window) || stop "no window"
    wait_for_picture "$window" "$work/expected.png" "$work/shot.png" 10 ||
        stop "$rows rows: the window's picture differs from the PNG ($(compare -metric AE \
            "$work/expected.png" "$work/shot.png" null: 2>&1) pixels)"
    focus_window "$window"

    if [ "$rows" = 25 ]; then
        expect_events "a letter with its character" "keydown 38 keyup 38" "down 1E char 61
up 1E"
        expect_events "shifted" "keydown 50 keydown 38 keyup 38 keyup 50" "down 2A
down 1E char 41
up 1E
up 2A"
        expect_events "grey keys and right-hand modifiers with E0" \
            "keydown 113 keyup 113 keydown 105 keyup 105 keydown 108 keyup 108 keydown 104 keyup 104" \
            "down 4B E0
up 4B E0
down 1D E0
up 1D E0
down 38 E0
up 38 E0
down 1C E0
up 1C E0"
        expect_events "keypad keys without E0, keypad slash with it" \
            "keydown 87 keyup 87 keydown 84 keyup 84 keydown 106 keyup 106" "down 4F
up 4F
down 4C
up 4C
down 35 E0 char 2F
up 35 E0"
        expect_events "Escape and the function keys" \
            "keydown Escape keyup Escape keydown 67 keyup 67 keydown 96 keyup 96" "down 01
up 01
down 3B
up 3B
down 58
up 58"
        expect_events "a held key with X repeat off: one press, one release" \
            "keydown 40 sleep 0.6 keyup 40" "down 20 char 64
up 20"
        # With the X server's key repeat on, a held key repeats as typematic make codes.
        xset r on
        got=$(events_of "keydown 40 sleep 1.2 keyup 40") || stop "key repeat: no fence after
$got"
        xset r off
        makes=$(printf '%s\n' "$got" | grep -c '^down 20 char 64$' || true)
        [ "$makes" -ge 3 ] || stop "key repeat: expected several make codes, got
$got"
        [ "$(printf '%s\n' "$got" | grep -v '^down 20 char 64$')" = "up 20" ] ||
            stop "key repeat: expected makes and one release, got
$got"
        # The picture is still exact after all that.
        wait_for_picture "$window" "$work/expected.png" "$work/shot.png" 5 ||
            stop "the picture changed after the keys"
        # Last, since without a window manager the X server cannot take the window to full
        # screen and back, and the picture's place is then left as SDL believes it to be.
        expect_events "F11 is the window's" "keydown 95 keyup 95 keydown 95 keyup 95 keydown 65 keyup 65" \
            "down 39 char 20
up 39"
    fi

    # SIGTERM ends the program at the next safe point with 128 + 15.
    kill -TERM "$window_pid"
    window_ended_with 143 || stop "SIGTERM did not end the probe at a safe point"
    [ "$(tail -n 1 "$work/out")" = "quit 143" ] || stop "SIGTERM: no orderly quit"
done
# The other ways of drawing: the host's own choice (here, where /dev/dri has no graphics card, the
# processor, with no OpenGL library mapped), and an SDL renderer asked for by name.
for renderer in "" opengl; do
    env ${renderer:+SDL_RENDER_DRIVER=$renderer} BLOXEN_WINDOW_SCALE=1 SDL_AUDIODRIVER=dummy \
        "$probe" "$work/expected.png" >"$work/out" 2>"$work/window.err" &
    window_pid=$!
    wait_for_lines 1 || stop "renderer '$renderer': the probe did not start"
    window=$(wait_for_window) || stop "renderer '$renderer': no window"
    wait_for_picture "$window" "$work/expected.png" "$work/shot.png" 10 ||
        stop "renderer '$renderer': the window's picture differs from the PNG"
    if [ -z "$renderer" ] && ! ls /dev/dri/card* /dev/dri/renderD* >/dev/null 2>&1; then
        gl=$(grep -oE '[^/ ]*(libGL|libEGL|libLLVM|_dri)[^/ ]*$' "/proc/$window_pid/maps" | sort -u || true)
        [ -z "$gl" ] || stop "without a graphics card the window loaded $(echo $gl)"
    fi
    kill -TERM "$window_pid"
    wait "$window_pid" || true
    window_pid=""
done
finish "window under Xvfb: picture exact at 25 and 50 rows and by every renderer, keys as set 1 codes, SIGTERM orderly"
