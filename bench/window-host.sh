#!/usr/bin/env bash
# What the window costs, beside LTris (Debian's ltris, installed here if missing) in the same run,
# each on a private X server (Xvfb) with SDL's dummy sound driver: the CPU time, the wake-ups a
# second (context switches of all the process's threads), the memory (RSS) and the threads, idle
# (BLOXEN at its game screen, LTris at its menu) and while pieces fall (one player, no key: BLOXEN
# at speed 0 in the tallest well, LTris's classic game at level 0). BLOXEN draws with what it
# chooses itself (Xvfb has no graphics card: the processor) in its default 960x720 window.
# Goals: RSS at most LTris's, at most 2 threads besides the sound device's, under 0.5 % of a core
# while pieces fall, no wake-up while nothing moves or blinks.
# Usage: bench/window-host.sh [BLOXEN]    (default build/release/bloxen, with bloxen-window.so
#                                          beside it; `make release` builds both)
# BENCH_SECONDS sets the length of each part (default 60); SDL_RENDER_DRIVER forces a renderer.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bloxen=$(realpath "${1:-$root/build/release/bloxen}")
seconds=${BENCH_SECONDS:-60}
ltris=/usr/games/ltris
source "$root/tests/sdl/xvfb_session.sh"
require_tools Xvfb xdotool xset
[ -x "$bloxen" ] || { echo "no program at $bloxen: run make release" >&2; exit 1; }
module="$(dirname "$bloxen")/bloxen-window.so"
[ -f "$module" ] || { echo "no window host at $module: run make release" >&2; exit 1; }

if [ ! -x "$ltris" ]; then
    echo "installing Debian's ltris to compare with" >&2
    as_root=()
    [ "$(id -u)" -eq 0 ] || as_root=(sudo)
    DEBIAN_FRONTEND=noninteractive "${as_root[@]}" apt-get -o DPkg::Lock::Timeout=600 install -y \
        -qq --no-install-recommends ltris >/dev/null
fi

work=$(mktemp -d)
pid=""
finish() {
    [ -n "$pid" ] && kill "$pid" 2>/dev/null || true
    stop_xvfb
    rm -rf "$work"
}
trap finish EXIT

ticks_per_second=$(getconf CLK_TCK)
# User and system CPU time of the process so far, in clock ticks.
cpu_ticks() { awk '{ print $14 + $15 }' "/proc/$pid/stat"; }
# Context switches of all its threads so far: each is a sleep ended, or a thread pushed aside.
switches() { cat /proc/"$pid"/task/*/status 2>/dev/null | awk '/ctxt_switches/ { n += $2 } END { print n }'; }
rss_kb() { awk '/^VmRSS/ { print $2 }' "/proc/$pid/status"; }
threads() { ls "/proc/$pid/task" | wc -l; }
thread_names() { cat /proc/"$pid"/task/*/comm 2>/dev/null | sort | uniq -c | awk '{ printf "%s%s x%d", s, $2, $1; s = ", " }'; }

# BLOXEN's count of frames shown, which it prints on SIGUSR1; "-" for LTris.
frames() {
    [ "$1" = bloxen ] || { echo -; return; }
    local before
    before=$(grep -c 'frames shown' "$work/bloxen.err" || true)
    kill -USR1 "$pid"
    for _ in $(seq 100); do
        [ "$(grep -c 'frames shown' "$work/bloxen.err" || true)" -gt "$before" ] && break
        sleep 0.05
    done
    grep 'frames shown' "$work/bloxen.err" | tail -n 1 | awk '{ print $2 }'
}

# measure WHO LABEL: one line of figures over BENCH_SECONDS, kept in $work/figures for the ratios.
measure() {
    local who=$1 label=$2 frames0 cpu0 switches0 cpu1 switches1 frames1
    frames0=$(frames "$who")
    cpu0=$(cpu_ticks)
    switches0=$(switches)
    sleep "$seconds"
    cpu1=$(cpu_ticks)
    switches1=$(switches)
    frames1=$(frames "$who")
    awk -v label="$label" -v ticks=$((cpu1 - cpu0)) -v hz="$ticks_per_second" -v s="$seconds" \
        -v switches=$((switches1 - switches0)) -v rss="$(rss_kb)" -v threads="$(threads)" \
        -v f0="$frames0" -v f1="$frames1" -v names="$(thread_names)" 'BEGIN {
            cpu = 100 * ticks / hz / s
            frames = f0 == "-" ? "-" : sprintf("%.2f", (f1 - f0) / s)
            printf "%-30s %7.3f %10.2f %8.1f %8d %8s   %s\n", label, cpu, switches / s, rss / 1024,
                   threads, frames, names
            printf "%s|%f|%f|%f|%d\n", label, cpu, switches / s, rss / 1024, threads >> "'"$work/figures"'"
        }'
}

start_xvfb "$work"
printf "%-30s %7s %10s %8s %8s %8s   %s\n" "$seconds s each" "CPU %" "wake-ups/s" "RSS MB" threads \
    frames/s "(thread names)"

# BLOXEN, from a scratch directory of its own (its high-score file stays there), through the title
# and the setup questions (the tallest well, so that the pieces fall for long) to the game screen;
# the about box and the high-score table close with Enter.
mkdir "$work/bloxen"
cp "$bloxen" "$module" "$work/bloxen/"
(cd "$work/bloxen" && BLOXEN_WINDOW_STATS=1 SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy} \
    exec ./bloxen --window 2>"$work/bloxen.err") &
pid=$!
window=$(wait_for_window)
focus_window "$window"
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
measure bloxen "BLOXEN idle at the game screen"
tap_key F2
sleep 1
measure bloxen "BLOXEN pieces falling"
kill -TERM "$pid"
wait "$pid" 2>/dev/null || true

# LTris, with a home of its own: from its menu, New Game, the game type set to Classic, Start.
mkdir "$work/ltris"
(cd "$work/ltris" && HOME="$work/ltris" SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy} \
    exec "$ltris" >/dev/null 2>&1) &
pid=$!
for _ in $(seq 200); do
    window=$(xdotool search --onlyvisible --name '^LTris$' 2>/dev/null | head -n 1) && [ -n "$window" ] && break
    sleep 0.1
done
[ -n "$window" ] || { echo "LTris opened no window" >&2; exit 1; }
focus_window "$window"
xdotool mousemove --window "$window" 639 479  # the pointer off the menu, which follows it
sleep 2
measure ltris "LTris idle at its menu"
for key in Down Enter Down Down Down Down Down Right Up Up Up Up Enter; do
    tap_key "$key"
    sleep 0.3
done
sleep 1
measure ltris "LTris pieces falling"
kill -TERM "$pid"
wait "$pid" 2>/dev/null || true
pid=""

awk -F'|' '{ cpu[$1] = $2; wakes[$1] = $3; rss[$1] = $4; threads[$1] = $5 }
    END {
        b = "BLOXEN pieces falling"; l = "LTris pieces falling"
        printf "%-30s %7.3f %10.3f %8.3f %8.3f\n", "BLOXEN / LTris, pieces falling",
               cpu[l] ? cpu[b] / cpu[l] : 0, wakes[l] ? wakes[b] / wakes[l] : 0,
               rss[l] ? rss[b] / rss[l] : 0, threads[l] ? threads[b] / threads[l] : 0
    }' "$work/figures"
