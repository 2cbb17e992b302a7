#!/usr/bin/env bash
# The window host is a module that the program loads only to open a window: the terminal (asked
# for, or chosen for want of a display) and the headless host run with no SDL, X11, Wayland or
# sound library mapped, though the module lies beside the program; a copy of the program without
# the module says plainly that the window host is not installed.
#   window_module.sh PROGRAM     (the program in the build tree, the module beside it)
. "$(dirname "$0")/../terminal/tmux_common.sh"
begin_tmux_test "$1"
[ -f "$(dirname "$program")/bloxen-window.so" ] || skip "no window host beside $program"

window_libraries='libSDL2|libX11|libxcb|libwayland|libdecor|libpulse|libasound|libGL|bloxen-window'

# no_window_libraries WHAT PID: the process maps none of them.
no_window_libraries() {
    local mapped
    mapped=$(grep -oE "[^/ ]*($window_libraries)[^/ ]*$" "/proc/$2/maps" | sort -u)
    [ -z "$mapped" ] || fail "$1 maps $(echo $mapped)"
}

# The terminal, asked for with a display at hand, and chosen for want of one.
for run in "--terminal|DISPLAY=:99" "|-u DISPLAY -u WAYLAND_DISPLAY"; do
    IFS='|' read -r option environment <<<"$run"
    cleanup_tmux
    start_in_tmux 80 25 "cd '$work' && env $environment TERM=xterm-256color '$program' $option"
    wait_for "P  R  E  S  E  N  T  S" 20 || { fail "bloxen ${option:-(no option)} shows no title"; continue; }
    pid=$(pid_of "$(basename "$program")")
    no_window_libraries "bloxen ${option:-(no option)} in the terminal" "$pid"
    kill -TERM "$pid"
    wait_for_file "$work/status" 20 || fail "bloxen ${option:-(no option)} did not end on SIGTERM"
done

# Headless: the program waits for the rest of its script on a pipe that stays open.
mkfifo "$work/script"
"$program" --script - <"$work/script" >"$work/headless.out" 2>&1 &
pid=$!
exec 3>"$work/script"
echo "wait 1" >&3
for _ in $(seq 100); do
    grep -q bloxen "/proc/$pid/maps" 2>/dev/null && break
    sleep 0.05
done
no_window_libraries "bloxen --script" "$pid"
exec 3>&-
wait "$pid"
[ $? = 3 ] || fail "the headless run did not end as its script did: $(cat "$work/headless.out")"

# A copy of the program alone: no window host beside it, nor in the library folder beside it.
mkdir "$work/alone"
cp "$program" "$work/alone/bloxen"
output=$(DISPLAY=:99 "$work/alone/bloxen" --window 2>&1 </dev/null)
status=$?
[ "$status" = 1 ] && grep -qF "bloxen: the window host is not installed (no bloxen-window.so in $work/alone or " <<<"$output" ||
    fail "--window without the module gave status $status and printed: $output"

finish "window module: no window library outside the window, a plain message without it"
