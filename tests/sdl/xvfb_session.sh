# Shell helpers for running the window on a private X server (Xvfb): start and stop it, find the
# window, press keys by X keycode, take screenshots and compare them with a PNG pixel for pixel.
# Sourced by the tests under Xvfb and by the window benchmark; needs Xvfb, xdotool, xset and
# ImageMagick (scripts/install-deps installs them).
#   . "$(dirname "$0")/xvfb_session.sh"; begin_xvfb_test PROGRAM [TOOL...]

. "$(dirname "${BASH_SOURCE[0]}")/../support/shell_test.sh"
xvfb_pid=""
window_pid=""

# begin_xvfb_test PROGRAM [TOOL...]: a test of PROGRAM's window, skipped until PROGRAM is built;
# the tools must be there. Each step needs the one before, so the first that fails ends the test
# (set -e). At the end the program started by open_window goes, then the X server; a failed test
# shows the program's error output and what the X server said.
begin_xvfb_test() {
    begin_test "${1:-}"
    set -e
    shift
    require_tools Xvfb xdotool xset import compare "$@"
    at_exit stop_xvfb
    at_exit stop_window
    on_failure 'show_file "$work/window.err" "what the program wrote to standard error"'
    on_failure report_x_server
}

report_x_server() {
    [ -f "$work/xvfb.log" ] || return 0
    [ -z "$xvfb_pid" ] || kill -0 "$xvfb_pid" 2>/dev/null || echo "the X server is gone"
    echo "--- the end of the X server's log:"
    tail -n 20 "$work/xvfb.log"
}

# Fails with a message naming what is missing.
require_tools() {
    local tool missing=()
    for tool in "$@"; do command -v "$tool" >/dev/null 2>&1 || missing+=("$tool"); done
    if [ ${#missing[@]} -gt 0 ]; then
        echo "missing ${missing[*]}: run scripts/install-deps" >&2
        return 1
    fi
}

# Starts Xvfb on a free display (it picks the number), exports DISPLAY, turns X key repeat off so
# that a held key sends one press and one release. The server ends when this shell does, however
# it ends (a SIGKILL runs no exit trap), and the programs on its display with it.
start_xvfb() {
    local work=$1 tries
    # A display number from an earlier server in the same folder would be read as this one's.
    rm -f "$work/display"
    setpriv --pdeathsig TERM Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp \
        3>"$work/display" 2>"$work/xvfb.log" &
    xvfb_pid=$!
    for tries in $(seq 100); do
        [ -s "$work/display" ] && break
        sleep 0.1
    done
    if [ ! -s "$work/display" ]; then
        echo "Xvfb did not start:" >&2
        cat "$work/xvfb.log" >&2
        return 1
    fi
    export DISPLAY=":$(cat "$work/display")"
    xset r off
}

stop_xvfb() {
    if [ -n "$xvfb_pid" ]; then
        kill "$xvfb_pid" 2>/dev/null || true
        wait "$xvfb_pid" 2>/dev/null || true
        xvfb_pid=""
    fi
}

# window_program_in FOLDER...: program_in, with the window host's module beside each copy.
window_program_in() {
    local folder
    program_in "$@"
    for folder in "$@"; do
        cp "$(dirname "$program")/bloxen-window.so" "$work/$folder/" || stop "no window host beside $program"
    done
}

# open_window FOLDER ARGUMENT...: FOLDER's ./bloxen started with the ARGUMENTs on the X server,
# drawn as the rasterizer draws (scale 1, the software renderer), without sound, its output in
# $work/window.out and window.err; its process $window_pid, and its window $window once mapped.
open_window() {
    local folder=$1
    shift
    (cd "$folder" && BLOXEN_WINDOW_SCALE=1 SDL_VIDEODRIVER=x11 SDL_RENDER_DRIVER=software \
        SDL_AUDIODRIVER=dummy exec ./bloxen "$@" >"$work/window.out" 2>"$work/window.err") &
    window_pid=$!
    window=$(wait_for_window)
}

# window_ended_with STATUS [SECONDS]: the program of open_window ends within about SECONDS (20)
# with exit status STATUS.
window_ended_with() {
    local status=0
    program_ends "$window_pid" "${2:-20}" || { echo "the program did not end"; return 1; }
    wait "$window_pid" || status=$?
    window_pid=""
    [ "$status" = "$1" ] && return 0
    echo "the program ended with status $status, not $1"
    return 1
}

stop_window() {
    [ -z "$window_pid" ] || kill "$window_pid" 2>/dev/null || true
}

# Prints the id of the window titled BLOXEN once it is mapped; fails after about 20 s.
wait_for_window() {
    local tries id
    for tries in $(seq 200); do
        id=$(xdotool search --onlyvisible --name '^BLOXEN$' 2>/dev/null | head -n 1)
        if [ -n "$id" ]; then
            echo "$id"
            return 0
        fi
        sleep 0.1
    done
    echo "no BLOXEN window appeared" >&2
    return 1
}

# Gives the window the keyboard: the pointer over it and the X input focus on it.
focus_window() {
    xdotool mousemove --window "$1" 10 10
    # --sync waits for the focus to arrive; without a window manager that may never be said.
    timeout 10 xdotool windowfocus --sync "$1" || xdotool windowfocus "$1"
}

# X keycodes (evdev, as Xvfb's default keymap has them) of the key names of the key scripts.
declare -A x_keycode=(
    [Esc]=Escape [1]=10 [2]=11 [3]=12 [4]=13 [5]=14 [6]=15 [7]=16 [8]=17 [9]=18 [0]=19
    [Minus]=20 [Backspace]=22 [Tab]=23 [Q]=24 [W]=25 [E]=26 [R]=27 [T]=28 [Y]=29 [U]=30 [I]=31
    [O]=32 [P]=33 [Enter]=36 [Ctrl]=37 [A]=38 [S]=39 [D]=40 [F]=41 [G]=42 [H]=43 [J]=44 [K]=45
    [L]=46 [Shift]=50 [Z]=52 [X]=53 [C]=54 [V]=55 [B]=56 [N]=57 [M]=58 [Comma]=59 [Period]=60
    [Alt]=64 [Space]=65 [CapsLock]=66 [F1]=67 [F2]=68 [F3]=69 [F4]=70 [F5]=71 [F6]=72 [F7]=73
    [F8]=74 [F9]=75 [F10]=76 [NumLock]=77 [KP7]=79 [KP8]=80 [KP9]=81 [KP4]=83 [KP5]=84 [KP6]=85
    [KP1]=87 [KP2]=88 [KP3]=89 [KP0]=90 [KP.]=91 [F11]=95 [F12]=96 [RightAlt]=108 [Home]=110
    [Up]=111 [PgUp]=112 [Left]=113 [Right]=114 [End]=115 [Down]=116 [PgDn]=117 [Ins]=118
    [Del]=119
)
# Escape's keycode, 9, is one digit, which xdotool would read as the key "9"; it goes by name.

keycode_of() {
    local code=${x_keycode[$1]:-}
    if [ -z "$code" ]; then
        echo "no X keycode for key $1" >&2
        return 1
    fi
    echo "$code"
}

# A press and a release, held as briefly as a quick typist holds a key.
tap_key() {
    local code
    code=$(keycode_of "$1") || return 1
    xdotool keydown "$code"
    sleep 0.03
    xdotool keyup "$code"
    sleep 0.03
}

# Holds a key for `seconds`.
hold_key() {
    local code
    code=$(keycode_of "$1") || return 1
    xdotool keydown "$code"
    sleep "$2"
    xdotool keyup "$code"
}

screenshot() { import -window "$1" "$2"; }

# program_ends PID [SECONDS]: true once the process has ended, false when it still runs after
# about SECONDS (20).
program_ends() {
    local tries
    for tries in $(seq $((${2:-20} * 5))); do
        kill -0 "$1" 2>/dev/null || return 0
        sleep 0.2
    done
    return 1
}

# The steps from the title to the game screen, each "KEYS|TICKS|NAME": the keys tapped, the ticks
# a headless run then waits, the screen expected after. On 50 rows: Enter takes the default of
# every question but the well size (5: the tallest well), Escape says yes to the two yes/no
# questions; the about box and the high-score table that follow close with Enter.
steps_to_game=(
    "Space|300|setup"
    "Enter Enter Enter Enter Enter 5 Enter Esc Esc|60|about"
    "Enter|40|scores"
    "Enter|40|game"
)

# steps_script DIR STEP...: the key script of the steps, each followed by `png DIR/NAME.png`, so
# that a headless run gives the pictures that the window must show.
steps_script() {
    local dir=$1 step keys ticks name key
    shift
    for step in "$@"; do
        IFS='|' read -r keys ticks name <<<"$step"
        for key in $keys; do printf 'tap %s\nwait 3\n' "$key"; done
        printf 'wait %s\npng %s\n' "$ticks" "$dir/$name.png"
    done
}

# play_steps WINDOW DIR STEP...: taps each step's keys in the window and waits (about 40 s at
# most) until it shows DIR/NAME.png; fails naming the step and how many pixels differ.
play_steps() {
    local window=$1 dir=$2 step keys ticks name key
    shift 2
    for step in "$@"; do
        IFS='|' read -r keys ticks name <<<"$step"
        for key in $keys; do
            tap_key "$key"
            sleep 0.15
        done
        wait_for_picture "$window" "$dir/$name.png" "$dir/shot.png" 40 && continue
        echo "after the keys \"$keys\" the window does not show the screen \"$name\"" \
            "($(compare -metric AE "$dir/$name.png" "$dir/shot.png" null: 2>&1) pixels differ)" >&2
        return 1
    done
}

# True when the two pictures have the same size and every pixel equal.
same_picture() {
    local differing
    differing=$(compare -metric AE "$1" "$2" null: 2>&1) || true
    [ "$differing" = "0" ]
}

# Waits (about `seconds`) until the window shows exactly the picture in `expected`; the last
# screenshot stays in `shot` for a look when it never does.
wait_for_picture() {
    local window=$1 expected=$2 shot=$3 seconds=$4 tries
    for tries in $(seq $((seconds * 5))); do
        screenshot "$window" "$shot" && same_picture "$expected" "$shot" && return 0
        sleep 0.2
    done
    return 1
}

# Waits (about `seconds`) until the window shows something else than the picture in `before`; the
# new picture in `shot`.
wait_for_change() {
    local window=$1 before=$2 shot=$3 seconds=$4 tries
    for tries in $(seq $((seconds * 5))); do
        screenshot "$window" "$shot" && ! same_picture "$before" "$shot" && return 0
        sleep 0.2
    done
    return 1
}

# Waits (about `seconds`) until the part `geometry` (WIDTHxHEIGHT+X+Y) of the window shows what
# that part of `expected` shows: a dialog over a game whose pieces are random.
wait_for_part() {
    local window=$1 expected=$2 geometry=$3 shot=$4 seconds=$5 tries
    convert "$expected" -crop "$geometry" +repage "$shot.want.png"
    for tries in $(seq $((seconds * 5))); do
        screenshot "$window" "$shot" && convert "$shot" -crop "$geometry" +repage "$shot.part.png" &&
            same_picture "$shot.want.png" "$shot.part.png" && return 0
        sleep 0.2
    done
    return 1
}
