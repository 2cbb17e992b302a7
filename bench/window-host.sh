#!/usr/bin/env bash
# What the window costs: the CPU time the program uses in a minute idle at the game screen and in
# a minute of falling pieces, and the frames it draws, on a private X server (Xvfb) in the default
# 960x720 window, with the renderer the program chooses (Xvfb has no graphics card: SDL's software
# renderer). The goal is under 1 % of one core.
# Usage: bench/window-host.sh [BLOXEN]    (default build/release/bloxen; `make release` builds it)
# BENCH_SECONDS sets the length of each part (default 60); SDL_RENDER_DRIVER forces a renderer.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bloxen=${1:-$root/build/release/bloxen}
seconds=${BENCH_SECONDS:-60}
source "$root/tests/sdl/xvfb_session.sh"
require_tools Xvfb xdotool xset
[ -x "$bloxen" ] || { echo "no program at $bloxen: run make release" >&2; exit 1; }

work=$(mktemp -d)
pid=""
finish() {
    [ -n "$pid" ] && kill "$pid" 2>/dev/null || true
    stop_xvfb
    rm -rf "$work"
}
trap finish EXIT

start_xvfb "$work"
cp "$bloxen" "$work/bloxen"  # its high-score file stays in the scratch directory
cp "$(dirname "$bloxen")/bloxen-window.so" "$work/"
(cd "$work" && BLOXEN_WINDOW_STATS=1 SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy} \
    exec ./bloxen --window 2>"$work/stderr") &
pid=$!
window=$(wait_for_window)
focus_window "$window"

# Through the title and the setup questions (the tallest well, so that the pieces fall for long)
# to the game screen; the about box and the high-score table close with Enter.
tap_key Space
sleep 12
for key in Enter Enter Enter Enter Enter 5 Enter Esc Esc; do
    tap_key "$key"
    sleep 0.2
done
sleep 2
tap_key Enter
sleep 1
tap_key Enter
sleep 2

ticks_per_second=$(getconf CLK_TCK)
# User and system CPU time of the program so far, in clock ticks.
cpu_ticks() { awk '{ print $14 + $15 }' "/proc/$pid/stat"; }
# The frame count the program reports on SIGUSR1.
frames() {
    local before
    before=$(grep -c 'frames shown' "$work/stderr" || true)
    kill -USR1 "$pid"
    for _ in $(seq 100); do
        [ "$(grep -c 'frames shown' "$work/stderr" || true)" -gt "$before" ] && break
        sleep 0.05
    done
    grep 'frames shown' "$work/stderr" | tail -n 1 | awk '{ print $2 }'
}
measure() {
    local what=$1 cpu0 frames0 cpu1 frames1
    cpu0=$(cpu_ticks)
    frames0=$(frames)
    sleep "$seconds"
    cpu1=$(cpu_ticks)
    frames1=$(frames)
    awk -v what="$what" -v ticks=$((cpu1 - cpu0)) -v hz="$ticks_per_second" -v s="$seconds" \
        -v frames=$((frames1 - frames0)) 'BEGIN {
            cpu = ticks / hz
            printf "%-24s %6.2f CPU seconds in %d s (%5.2f %% of one core), %d frames drawn\n",
                   what ":", cpu, s, 100 * cpu / s, frames }'
}

measure "idle at the game screen"
tap_key F2
measure "pieces falling"
kill -TERM "$pid"
wait "$pid" 2>/dev/null || true
pid=""
