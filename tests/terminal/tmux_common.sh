# Shared by the tests in a real terminal: a private tmux server, waiting for the screen.
# Waiting polls the pane: the program runs in real time there, so a test can only wait until
# its screen shows what it should, up to a generous limit.
#   . "$(dirname "$0")/tmux_common.sh"; begin_tmux_test PROGRAM
# The terminal benchmark sources it too, for the server and the waits alone.

. "$(dirname "${BASH_SOURCE[0]}")/../support/shell_test.sh"
TMUX_SOCKET="bloxen-test-$$"
tmx() { tmux -L "$TMUX_SOCKET" -f /dev/null "$@"; }

# begin_tmux_test PROGRAM: a test of PROGRAM in tmux, skipped until both are there; the server
# goes at the end.
begin_tmux_test() {
    begin_test "${1:-}"
    command -v tmux >/dev/null || skip "tmux is not installed"
    at_exit cleanup_tmux
}

server_answers() { tmx list-sessions >/dev/null 2>&1; }
server_gone() { ! server_answers; }
# The server runs in the foreground as this shell's child (-D), not as a daemon, and ends when
# this shell does: a test killed at its timeout (ctest kills its processes, with no exit trap)
# leaves no server, and no program in its panes, behind.
start_tmux_server() {
    server_answers && return 0
    setpriv --pdeathsig TERM tmux -L "$TMUX_SOCKET" -f /dev/null -D </dev/null >/dev/null 2>&1 &
    within 5 server_answers && return 0
    echo "the tmux server did not start"
    return 1
}
# kill-server returns before the server has gone; a session started on the same socket meanwhile
# would reach the dying server ("server exited unexpectedly"), so wait until nothing answers there.
# A server that ends leaves its socket file: it goes too.
cleanup_tmux() {
    if tmx kill-server 2>/dev/null; then
        within 5 server_gone || return 1
    fi
    rm -f "${TMUX_TMPDIR:-/tmp}/tmux-$(id -u)/$TMUX_SOCKET"
}

# at_noon COMMAND...: COMMAND's clock stands at noon (its steady clock still runs), so that it
# seeds its random pieces as a key script's "clock 12:00:00.00" does. The library is preloaded
# into the program itself, with no process in between that job control would see.
at_noon() {
    local library
    library=$(ls /usr/lib/*/faketime/libfaketime.so.1 | head -1)
    echo "env TZ=UTC LD_PRELOAD=$library FAKETIME='2000-01-01 12:00:00'" \
        "FAKETIME_DONT_FAKE_MONOTONIC=1 ASAN_OPTIONS=verify_asan_link_order=0 $*"
}

# pane: what the pane shows now.
pane() { tmx capture-pane -p -t test 2>/dev/null; }
# pane_shows TEXT: the pane shows TEXT now. (Read whole first: a grep that stops at the first
# match would cut the capture short, which pipefail counts as a failure.)
pane_shows() {
    local screen
    screen=$(pane) && grep -qF -- "$1" <<<"$screen"
}

# wait_for_gone TEXT [SECONDS]: until the pane no longer shows TEXT.
pane_lacks() { ! pane_shows "$1"; }
wait_for_gone() {
    within "${2:-15}" pane_lacks "$1" && return 0
    echo "the pane still shows: $1"
    pane
    return 1
}

# wait_until_settled: until the pane stays the same a moment: all that is due is drawn.
pane_unchanged() {
    local before
    before=$(pane)
    sleep 0.3
    [ "$(pane)" = "$before" ]
}
wait_until_settled() { within 10 pane_unchanged; }

# wait_for TEXT [SECONDS]: until the pane shows TEXT; fails with the pane's contents otherwise.
wait_for() {
    within "${2:-15}" pane_shows "$1" && return 0
    echo "the pane never showed: $1"
    pane
    return 1
}

# trim: each line without its trailing blanks (a blank cell shows as a space or a no-break space).
trim() { python3 -c "import sys; [print(l.rstrip('\n').rstrip(' \u00a0')) for l in sys.stdin]"; }

# wait_for_pane WANT GOT SECONDS WHAT: until the pane, trimmed into GOT, equals the file WANT;
# otherwise WHAT and the differences.
wait_for_pane() {
    local want=$1 got=$2 limit=$3 what=$4
    within "$limit" pane_is "$want" "$got" && return 0
    echo "$what:"
    diff -u "$want" "$got"
    return 1
}

# pane_is WANT GOT: the pane, trimmed into GOT, equals the file WANT.
pane_is() {
    pane | trim >"$2"
    cmp -s "$1" "$2"
}

# wait_for_file FILE [SECONDS]
wait_for_file() {
    within "${2:-15}" test -s "$1" && return 0
    echo "never written: $1"
    return 1
}

# start_in_tmux COLUMNS ROWS COMMAND: runs COMMAND from an interactive shell (with job control,
# as a user's) in a fresh pane. A non-interactive shell in between takes the terminal's settings
# before and right after COMMAND, and its exit status, into $work/before, $work/after and
# $work/status, before the interactive shell could put anything back itself.
start_in_tmux() {
    open_pane "$1" "$2" || return 1
    shift 2
    tmx send-keys -t test "bash -c \"stty -g >'$work/before'; $*; echo \\\$? >'$work/status'; stty -g >'$work/after'\"" Enter
}

# start_as_job COLUMNS ROWS COMMAND: COMMAND as a job of the interactive shell itself, so that
# it can be stopped and brought back with fg.
start_as_job() {
    open_pane "$1" "$2" || return 1
    shift 2
    tmx send-keys -t test "stty -g >'$work/before'; $*; echo \$? >'$work/status'" Enter
}

open_pane() {
    rm -f "$work/before" "$work/after" "$work/status"
    start_tmux_server || return 1
    # A UTF-8 locale, whatever the tests run in; the tests without one say so themselves.
    tmx new-session -d -s test -x "$1" -y "$2" \
        "env LANG=C.UTF-8 LC_ALL= LC_CTYPE= PS1='$ ' bash --norc --noprofile -i"
    tmx set-option -t test escape-time 0 >/dev/null
}

# to_a_new_game: from the title, every setup question at its default (the 50-row screen), the
# about box and the table closed, F2 for a new game.
to_a_new_game() {
    local step
    for step in "P  R  E  S  E  N  T  S|Space" "Input screen mode|Enter" "Input start speeds|Enter" \
        "Input number playerd|Enter" "Input start rows|Enter" "Input start mode|Enter" \
        "Input size|Enter" "Increase opponent lines|Escape" "Show next pieces|Escape" \
        "About BLOXEN!|Enter" "High Score|Enter" "ESC-Exit F2-New|F2"; do
        wait_for "${step%|*}" 20 || return 1
        tmx send-keys -t test "${step#*|}"
    done
}

# pid_of NAME: the process NAME started in the pane (its shell leads the pane's session).
pid_of() {
    pgrep -s "$(tmx display -p -t test '#{pane_pid}')" -x "$1"
}

# The modes that the host sets are off again: main screen, normal keypad, autowrap, cursor.
# tmux may not have read the program's last bytes yet when the shell has run on: wait for them.
check_modes_given_back() {
    within 5 modes_given_back && return 0
    echo "terminal modes (alternate screen, keypad, wrap, cursor) are '$(terminal_modes)'," \
        "expected '0 0 1 1'"
    return 1
}
terminal_modes() { tmx display -p -t test '#{alternate_on} #{keypad_flag} #{wrap_flag} #{cursor_flag}'; }
modes_given_back() { [ "$(terminal_modes)" = "0 0 1 1" ]; }

# The settings right after the program are those before it, and the modes are back.
check_terminal_given_back() {
    wait_for_file "$work/after" || return 1
    if ! cmp -s "$work/before" "$work/after"; then
        echo "the terminal's settings changed:"
        cat "$work/before" "$work/after"
        return 1
    fi
    check_modes_given_back
}

# ended_with STATUS [SECONDS]: the command started in the pane ends (within SECONDS, 20) with
# exit status STATUS.
ended_with() {
    wait_for_file "$work/status" "${2:-20}" || return 1
    [ "$(cat "$work/status")" = "$1" ] && return 0
    echo "exit status $(cat "$work/status"), expected $1"
    return 1
}

# ended_in_order: the program has ended with status 0, the terminal as it was before and the
# program's closing lines on the main screen.
ended_in_order() {
    local good=0
    ended_with 0 || good=1
    check_terminal_given_back || good=1
    wait_for "BLOXEN! version 1.13.102003" || good=1
    return $good
}

# answer PROMPT KEYS...: the keys, once the pane shows PROMPT.
answer() {
    wait_for "$1" || return 1
    shift
    tmx send-keys -t test "$@"
}
