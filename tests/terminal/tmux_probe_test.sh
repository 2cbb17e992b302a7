#!/usr/bin/env bash
# The terminal host in a real terminal (tmux), driven by the probe program: keys sent with
# send-keys arrive as PC key events, the screen is the video memory, a too-small pane shows the
# size needed, and every way out gives the terminal back.
#   tmux_probe_test.sh PROBE
. "$(dirname "$0")/tmux_common.sh"
begin_tmux_test "$1"
probe=$program

# --- keys, screen, resize, normal end ------------------------------------------------------
start_in_tmux 80 25 "TERM=xterm-256color '$probe'"
wait_for "TERMINAL PROBE" || exit 1
check wait_for "rows 25"
check wait_for "last row"
tmx send-keys -t test Right
check wait_for "+e4D"
check wait_for "-e4D"
tmx send-keys -t test a
check wait_for "+1E'a'"
check wait_for "-1E"
tmx send-keys -t test KP8
check wait_for "+48"
tmx send-keys -t test F5
check wait_for "+3F"
tmx send-keys -t test M-x
check wait_for "+38 +2D'x'"
tmx send-keys -t test Escape
check wait_for "+01"
tmx send-keys -t test C-a
check wait_for "+1D +1E"

# The character table as the terminal shows it: code page 437 in Unicode, 64 a row.
expected=$(python3 - <<'PY'
import sys
cp = [0x20,0x263A,0x263B,0x2665,0x2666,0x2663,0x2660,0x2022,0x25D8,0x25CB,0x25D9,0x2642,0x2640,0x266A,0x266B,0x263C,
      0x25BA,0x25C4,0x2195,0x203C,0xB6,0xA7,0x25AC,0x21A8,0x2191,0x2193,0x2192,0x2190,0x221F,0x2194,0x25B2,0x25BC]
cp += list(range(0x20, 0x7F)) + [0x2302]
cp += [ord(c) for c in "ÇüéâäàåçêëèïîìÄÅÉæÆôöòûùÿÖÜ¢£¥₧ƒáíóúñÑªº¿⌐¬½¼¡«»░▒▓│┤╡╢╖╕╣║╗╝╜╛┐└┴┬├─┼╞╟╚╔╩╦╠═╬╧╨╤╥╙╘╒╓╫╪┘┌█▄▌▐▀αßΓπΣσµτΦΘΩδ∞φε∩≡±≥≤⌠⌡÷≈°∙·√ⁿ²■\u00a0"]
for row in range(4):
    print(''.join(chr(c) for c in cp[row*64:(row+1)*64]).rstrip(' \u00a0'))
PY
)
actual=$(pane | sed -n '5,8p' | trim)
if [ "$expected" != "$actual" ]; then
    fail "the character table differs:"
    diff <(echo "$expected") <(echo "$actual")
fi

# 50 rows in 25: the probe's blank rows give way, its last row stays.
tmx send-keys -t test m
check wait_for "rows 50"
check wait_for "last row"
tmx resize-window -t test -x 80 -y 50
check wait_for "rows 50"
tmx resize-window -t test -x 20 -y 10
check wait_for "BLOXEN needs a"
check wait_for "80 x 49"
tmx resize-window -t test -x 100 -y 60
check wait_for "rows 50"
tmx send-keys -t test m
check wait_for "rows 25"
tmx send-keys -t test q
check ended_with 0
check wait_for "Probe closing line"
check wait_for "second ☺ line"
check check_terminal_given_back
pane_shows "TERMINAL PROBE" && fail "the game's screen stayed on the main screen"
cleanup_tmux

# --- every signal that ends a process gives the terminal back ------------------------------
# Those that only terminate end the program at a safe point with status 128 + the signal; those
# that dump a core die by the signal (no core file: the limit is 0). Ctrl-C and Ctrl-\ are the
# terminal's interrupt and quit keys.
for way in TERM HUP INT USR1 USR2 ALRM VTALRM PROF PIPE QUIT ABRT XCPU XFSZ SYS SEGV C-c 'C-\'; do
    case $way in
        C-c) signal=INT ;;
        'C-\') signal=QUIT ;;
        *) signal=$way ;;
    esac
    want=$((128 + $(kill -l "$signal")))
    start_in_tmux 80 25 "ulimit -c 0; TERM=xterm-256color '$probe'"
    wait_for "TERMINAL PROBE" || { failed=1; cleanup_tmux; continue; }
    if [ "${way#C-}" != "$way" ]; then
        tmx send-keys -t test "$way"
    else
        kill -s "$signal" "$(pid_of terminal_probe)"
    fi
    ended_with "$want" || fail "(after $way)"
    check_terminal_given_back || fail "(after $way)"
    pane_shows "TERMINAL PROBE" && fail "$way: the probe's screen stayed"
    cleanup_tmux
done

# --- suspended (SIGTSTP, or Ctrl-Z, the terminal's suspend key), then brought back with fg ---
for way in TSTP C-z; do
    start_as_job 80 25 "TERM=xterm-256color '$probe'"
    wait_for "TERMINAL PROBE" || { failed=1; cleanup_tmux; continue; }
    if [ "$way" = C-z ]; then tmx send-keys -t test C-z; else kill -s TSTP "$(pid_of terminal_probe)"; fi
    check wait_for "Stopped"
    pane_shows "TERMINAL PROBE" && fail "$way: the probe's screen stayed while it was stopped"
    rm -f "$work/stopped"
    tmx send-keys -t test "stty -g >'$work/stopped'" Enter
    check wait_for_file "$work/stopped"
    cmp -s "$work/before" "$work/stopped" || fail "$way: the terminal was not given back while stopped"
    check check_modes_given_back
    tmx send-keys -t test "fg" Enter
    check wait_for "TERMINAL PROBE"
    tmx send-keys -t test a
    check wait_for "+1E'a'"
    tmx send-keys -t test q
    check wait_for_file "$work/status"
    check check_modes_given_back
    cleanup_tmux
done
finish
