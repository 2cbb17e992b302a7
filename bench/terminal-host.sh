#!/usr/bin/env bash
# Terminal host benchmark: the whole program in tmux, a minute idle at the game screen and a
# minute of a one-player game with keys pressed five times a second. Prints CPU seconds used,
# bytes written to the terminal, and the time from a key's bytes being read to the screen's
# bytes being written (median and 99th percentile, measured with strace attached, which adds a
# little of its own).
#   bench/terminal-host.sh [PROGRAM]      (default build/release/bloxen)
#   BENCH_SECONDS=N shortens each minute, for a quick look.
set -u
program=${1:-build/release/bloxen}
seconds=${BENCH_SECONDS:-60}
[ -x "$program" ] || { echo "no program at $program (build it first: make release)"; exit 2; }
for tool in tmux strace python3; do
    command -v $tool >/dev/null || { echo "$tool is needed"; exit 2; }
done
program=$(realpath "$program")
work=$(mktemp -d)
here=$(cd "$(dirname "$0")/.." && pwd)
. "$here/tests/terminal/tmux_common.sh"
trap 'cleanup_tmux; rm -rf "$work"' EXIT

ticks=$(getconf CLK_TCK)
cpu_of() { awk -v t="$ticks" '{ printf "%.3f", ($14 + $15) / t }' "/proc/$1/stat"; }

# Starts the program in a pane of 80x50 and takes it to the game screen (no game running yet).
to_game_screen() {
    cleanup_tmux
    rm -rf "$work/run" && mkdir -p "$work/run" && cp "$program" "$work/run/bloxen"
    start_in_tmux 80 50 "cd '$work/run' && TERM=xterm-256color COLORTERM=truecolor ./bloxen --terminal"
    wait_for "P  R  E  S  E  N  T  S" 20 || exit 1
    tmx send-keys -t test Space
    local prompt
    for prompt in "Input screen mode" "Input start speeds" "Input number playerd" "Input start rows" \
                  "Input start mode" "Input size"; do
        wait_for "$prompt" || exit 1
        tmx send-keys -t test Enter
    done
    wait_for "Increase opponent lines" || exit 1
    tmx send-keys -t test Escape
    wait_for "Show next pieces" || exit 1
    tmx send-keys -t test Escape
    wait_for "About BLOXEN!" || exit 1
    tmx send-keys -t test Enter
    wait_for "High Score" || exit 1
    tmx send-keys -t test Enter
    wait_for "ESC-Exit F2-New" || exit 1
    sleep 1
    pid=$(pid_of bloxen)
}

# play: a new game, then Left, Right and turn in turn, five keys a second.
play() {
    local end=$((SECONDS + seconds)) keys=(Left Up Right Up) i=0
    tmx send-keys -t test F2
    while ((SECONDS < end)); do
        tmx send-keys -t test "${keys[i++ % 4]}"
        sleep 0.2
    done
}

# measure NAME ACTION: CPU and bytes over one run of ACTION.
measure() {
    local name=$1 action=$2 cpu0 cpu1 bytes
    to_game_screen
    : >"$work/out"
    tmx pipe-pane -o -t test "cat >>'$work/out'"
    cpu0=$(cpu_of "$pid")
    if [ "$action" = idle ]; then sleep "$seconds"; else play; fi
    cpu1=$(cpu_of "$pid")
    tmx pipe-pane -t test
    bytes=$(wc -c <"$work/out")
    awk -v n="$name" -v a="$cpu0" -v b="$cpu1" -v w="$bytes" -v s="$seconds" 'BEGIN {
        printf "%-6s cpu %6.3f s (%5.2f %% of a core)  written %8d bytes (%7.1f bytes/s)\n", n, b - a, (b - a) * 100 / s, w, w / s
    }'
}

# latency: key read to the next screen write, from strace's time stamps. A key that changes
# nothing on the screen (a piece against the wall, a player between pieces) has no write of its
# own: the next one belongs to the fall step. A screen change caused by a key goes out within the
# same timer tick, so a key whose next write comes later than one tick is counted apart.
latency() {
    to_game_screen
    strace -qq -p "$pid" -ttt -e trace=read,write -e signal=none -o "$work/trace" &
    local tracer=$!
    sleep 1
    play
    kill "$tracer"
    wait "$tracer" 2>/dev/null
    python3 - "$work/trace" <<'PY'
import re, statistics, sys
TICK_MS = 1000 * 65536 / 1193182
pending, waits, unchanged = None, [], 0
for line in open(sys.argv[1]):
    m = re.match(r'(\d+\.\d+) (read|write)\((\d+),.*\) = (\d+)', line)
    if not m:
        continue
    t, call, fd, n = float(m[1]), m[2], int(m[3]), int(m[4])
    if call == 'read' and fd == 0 and n > 0 and pending is None:
        pending = t
    elif call == 'write' and fd == 1 and n > 0 and pending is not None:
        wait = (t - pending) * 1000
        if wait <= TICK_MS:
            waits.append(wait)
        else:
            unchanged += 1
        pending = None
if not waits:
    print("play   no key reached the screen")
else:
    waits.sort()
    p99 = waits[min(len(waits) - 1, int(len(waits) * 0.99))]
    print(f"play   key to screen: median {statistics.median(waits):.3f} ms, 99th percentile {p99:.3f} ms, "
          f"{len(waits)} keys; {unchanged} keys changed nothing on the screen")
PY
}

echo "terminal host, $seconds s a scenario, $(basename "$program")"
measure idle idle
measure play play
latency
