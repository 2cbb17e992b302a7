# Shared by the tests that play one session twice, headless and in tmux, and compare: the headless
# run's dumps are what the pane must show. Sourced after begin_tmux_test.
#
# A session is the array `steps`: each step the keys as the key script names them (';' between
# commands), '|', the same keys as tmux names them; after each, a dump of the screen it leads to.
# The first step, the title, has no keys.

ls /usr/lib/*/faketime/libfaketime.so.1 >/dev/null 2>&1 || skip "libfaketime is not installed"
program_in headless terminal

# steps_script: the key script of the steps, at noon as the terminal's clock will be.
steps_script() {
    local step
    echo "clock 12:00:00.00"
    echo "wait 6000ms"
    echo screen
    # Long enough for whatever a step sets going (the title's wipe) to end on the virtual clock.
    for step in "${steps[@]:1}"; do
        tr ';' '\n' <<<"${step%%|*}"
        echo "wait 3000ms"
        echo screen
    done
}

# run_headless: the key script on standard input, its dumps into $work/dumps; its exit status.
run_headless() {
    cat >"$work/session.script"
    (cd "$work/headless" && ./bloxen --script "$work/session.script" >"$work/dumps" 2>"$work/headless.err")
}

# dump_showing TEXT: the number of the first dump that shows TEXT.
dump_showing() {
    awk -v text="$1" '/^screen [0-9]+x[0-9]+ tick/ { n++ } index($0, text) { print n; exit }' "$work/dumps"
}

screens() { python3 "$here/tmux_screens.py" "$TMUX_SOCKET" "$work/dumps" "$@"; }

# play_steps FIRST LAST: the keys of those steps sent in turn, each time until the pane shows the
# dump it leads to.
play_steps() {
    local n keys
    for ((n = $1; n <= $2; n++)); do
        keys=${steps[n - 1]#*|}
        # shellcheck disable=SC2086
        [ -n "$keys" ] && tmx send-keys -t test $keys
        screens wait "$n" 20 || return 1
    done
}

# The program in the terminal, its time of day at noon.
terminal_command="cd '$work/terminal' && $(at_noon TERM=xterm-256color ./bloxen --terminal)"
