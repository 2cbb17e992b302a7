#!/usr/bin/env bash
# Terminal host benchmark, BLOXEN beside vitetris in one run (each in a tmux pane of 80x50 of its
# own): a minute of a one-player game at the slowest speed with no key pressed, BLOXEN's, vitetris's
# and that of a program that does nothing but wake as often as BLOXEN (bench/wake_floor.c) measured
# over the same minute, so that what else the machine does weighs on all three alike (CPU, wake-ups
# a second and the CPU each costs, resident and proportional memory, the shared libraries mapped,
# bytes written; and BLOXEN's system calls a wake-up); BLOXEN's wake-ups while it waits at a setup
# question, the about box and the pause; the time from exec to the first byte written to a
# terminal (median of many starts, taken in turns); then a minute of play with keys pressed five
# times a second (CPU, bytes, and the time from a key's bytes being read to the screen's bytes
# being written, measured with strace attached, which adds a little of its own). Ends with the
# figures side by side and their ratios. vitetris (the Debian package) is installed first when it
# is missing.
#   bench/terminal-host.sh [PROGRAM]      (default build/release/bloxen)
#   BENCH_SECONDS=N shortens each minute, BENCH_STARTS=N sets the number of starts (default 40).
set -u
program=${1:-build/release/bloxen}
seconds=${BENCH_SECONDS:-60}
starts=${BENCH_STARTS:-40}
[ -x "$program" ] || { echo "no program at $program (build it first: make release)"; exit 2; }
for tool in tmux strace python3 cc; do
    command -v $tool >/dev/null || { echo "$tool is needed"; exit 2; }
done
peer=$(command -v vitetris || echo /usr/games/vitetris)
if [ ! -x "$peer" ]; then
    echo "installing vitetris to compare with"
    sudo=""
    [ "$(id -u)" = 0 ] || sudo=sudo
    $sudo apt-get install -y vitetris >/dev/null || { echo "cannot install vitetris"; exit 2; }
    peer=$(command -v vitetris || echo /usr/games/vitetris)
fi
program=$(realpath "$program")
work=$(mktemp -d)
here=$(cd "$(dirname "$0")/.." && pwd)
. "$here/tests/terminal/tmux_common.sh"
# BLOXEN's pane is on the tests' own server; vitetris and the floor program have one each.
bloxen_socket=$TMUX_SOCKET peer_socket=$TMUX_SOCKET-peer floor_socket=$TMUX_SOCKET-floor
# on SOCKET COMMAND...: COMMAND with the tmux helpers on that server.
on() { local TMUX_SOCKET=$1; shift; "$@"; }
trap 'on "$peer_socket" cleanup_tmux; on "$floor_socket" cleanup_tmux; cleanup_tmux; rm -rf "$work"' EXIT
mkdir -p "$work/home" "$work/run"
cp "$program" "$work/run/bloxen"
# vitetris keeps its high scores in HOME.
export HOME=$work/home

# Figures of a running process, summed over its threads.
cpu_ns() { cat /proc/"$1"/task/*/schedstat 2>/dev/null | awk '{ n += $1 } END { print n + 0 }'; }
wakeups() {
    cat /proc/"$1"/task/*/status 2>/dev/null | awk '/^voluntary_ctxt_switches/ { n += $2 } END { print n + 0 }'
}
memory_kb() { awk -v f="$2:" '$1 == f { print $2 }' /proc/"$1"/smaps_rollup; }
# The shared libraries a process has mapped, one a line.
libraries() { awk '$6 ~ /\.so/ { n = split($6, p, "/"); print p[n] }' /proc/"$1"/maps | sort -u; }

declare -A figure

# sample_start NAME PID SOCKET, then sample_end NAME: CPU, wake-ups and bytes over the time
# between, then the memory, into figure[NAME ...].
declare -A sampled_pid sampled_socket
sample_start() {
    local name=$1 pid=$2
    sampled_pid[$name]=$pid sampled_socket[$name]=$3
    : >"$work/out-$name"
    on "$3" tmx pipe-pane -o -t test "cat >>'$work/out-$name'"
    figure[$name cpu0]=$(cpu_ns "$pid") figure[$name wake0]=$(wakeups "$pid")
}
sample_end() {
    local name=$1 pid=${sampled_pid[$1]} cpu0=${figure[$1 cpu0]} wake0=${figure[$1 wake0]} cpu1 wake1
    cpu1=$(cpu_ns "$pid") wake1=$(wakeups "$pid")
    on "${sampled_socket[$name]}" tmx pipe-pane -t test
    figure[$name cpu]=$(awk -v a="$cpu0" -v b="$cpu1" -v s="$seconds" 'BEGIN { printf "%.4f", (b - a) / 1e9 / s * 100 }')
    figure[$name wakes]=$(awk -v a="$wake0" -v b="$wake1" -v s="$seconds" 'BEGIN { printf "%.2f", (b - a) / s }')
    figure[$name wake cost]=$(awk -v a="$cpu0" -v b="$cpu1" -v x="$wake0" -v y="$wake1" '
        BEGIN { if (y > x) printf "%.1f", (b - a) / 1e3 / (y - x); else print "-" }')
    figure[$name bytes]=$(awk -v w="$(wc -c <"$work/out-$name")" -v s="$seconds" 'BEGIN { printf "%.1f", w / s }')
    figure[$name rss]=$(memory_kb "$pid" Rss)
    figure[$name pss]=$(memory_kb "$pid" Pss)
    figure[$name libraries]=$(libraries "$pid" | wc -l)
    figure[$name window libraries]=$(libraries "$pid" | grep -Ei 'sdl|x11|xcb|wayland|pulse|asound|pipewire|gl' | xargs)
}

# wakes_at WHAT PID: BLOXEN's wake-ups a second while it waits for a key.
wakes_at() {
    local what=$1 pid=$2 wait=$(( seconds < 20 ? seconds : 20 )) before
    sleep 1
    before=$(wakeups "$pid")
    sleep "$wait"
    figure[wait $what]=$(awk -v a="$before" -v b="$(wakeups "$pid")" -v s="$wait" 'BEGIN { printf "%.2f", (b - a) / s }')
}

# Starts BLOXEN in a pane of 80x50 and takes it to the game screen (no game running yet), with
# the tallest well, whose game lasts the longest; measures its waits at the first setup question
# and at the about box on the way.
to_game_screen() {
    local measure=${1:-}
    cleanup_tmux
    start_in_tmux 80 50 "cd '$work/run' && TERM=xterm-256color COLORTERM=truecolor ./bloxen --terminal"
    wait_for "P  R  E  S  E  N  T  S" 20 || exit 1
    pid=$(pid_of bloxen)
    tmx send-keys -t test Space
    local prompt
    for prompt in "Input screen mode" "Input start speeds" "Input number playerd" "Input start rows" \
                  "Input start mode" "Input size"; do
        wait_for "$prompt" || exit 1
        [ -n "$measure" ] && [ "$prompt" = "Input screen mode" ] && wakes_at "a setup question" "$pid"
        [ "$prompt" = "Input size" ] && tmx send-keys -t test 5
        tmx send-keys -t test Enter
    done
    wait_for "Increase opponent lines" || exit 1
    tmx send-keys -t test Escape
    wait_for "Show next pieces" || exit 1
    tmx send-keys -t test Escape
    wait_for "About BLOXEN!" || exit 1
    [ -n "$measure" ] && wakes_at "the about box" "$pid"
    tmx send-keys -t test Enter
    wait_for "High Score" || exit 1
    tmx send-keys -t test Enter
    wait_for "ESC-Exit F2-New" || exit 1
    sleep 1
}

# syscalls_per_wake PID: the system calls a wake-up costs: those strace counts in a while, after
# the timed sample (strace slows what it watches, and each call it stops at counts as a wake-up),
# over the wake-ups the sample found in as long.
syscalls_per_wake() {
    local pid=$1 wait=$(( seconds < 20 ? seconds : 20 )) tracer
    strace -qq -c -f -p "$pid" -o "$work/calls" &
    tracer=$!
    sleep "$wait"
    kill "$tracer"
    wait "$tracer" 2>/dev/null
    figure[bloxen calls]=$(awk -v s="$wait" -v w="${figure[bloxen wakes]}" '
        $NF == "total" { calls = $4 } END { if (w > 0) printf "%.1f", calls / s / w; else print "-" }' "$work/calls")
}

# BLOXEN: a game at speed 0, paused for a while, then on with no key (F12, which ends the
# pause, does nothing else); vitetris and the floor program start then, and all three are sampled
# over the same time.
all_falling() {
    to_game_screen measure
    tmx send-keys -t test F2
    sleep 1
    tmx send-keys -t test F4
    wait_for "Pause mode" || exit 1
    wakes_at "the pause" "$pid"
    tmx send-keys -t test F12
    wait_for "ESC-Exit F2-New" || exit 1
    local bloxen=$pid
    on "$peer_socket" peer_falling
    on "$floor_socket" floor_waking
    sleep 1
    sample_start bloxen "$bloxen" "$bloxen_socket"
    sample_start vitetris "$peer_pid" "$peer_socket"
    sample_start floor "$floor_pid" "$floor_socket"
    sleep "$seconds"
    sample_end bloxen
    sample_end vitetris
    sample_end floor
    on "$peer_socket" cleanup_tmux
    on "$floor_socket" cleanup_tmux
    syscalls_per_wake "$bloxen"
}

# The floor: a program that does nothing but wake as often, with one epoll_pwait2 and one
# write, into floor_pid.
floor_waking() {
    cc -O2 -o "$work/wake_floor" "$here/bench/wake_floor.c" || exit 2
    cleanup_tmux
    start_in_tmux 80 50 "'$work/wake_floor'"
    local tries
    floor_pid=""
    for tries in $(seq 100); do
        floor_pid=$(pid_of wake_floor) && break
        sleep 0.1
    done
    [ -n "$floor_pid" ] || { echo "the floor program did not start"; exit 1; }
}

# vitetris: a one-player game at level 0 with no key but the one that starts it, into peer_pid.
peer_falling() {
    cleanup_tmux
    start_in_tmux 80 50 "TERM=xterm-256color '$peer' -nomenu -mode 1 -level 0"
    wait_for "PRESS KEY" || exit 1
    peer_pid=$(pid_of "$(basename "$peer")")
    tmx send-keys -t test Enter
}

# Exec to the first byte on a terminal: each program started as a user starts it, in a fresh
# pseudo-terminal of 80x50, in turns, and killed once it has written.
first_bytes() {
    python3 - "$starts" "$work/run/bloxen" "$peer" <<'PY'
import fcntl, os, select, signal, statistics, struct, sys, termios, time
def first_byte(argv):
    master, slave = os.openpty()
    fcntl.ioctl(slave, termios.TIOCSWINSZ, struct.pack('HHHH', 50, 80, 0, 0))
    env = dict(os.environ, TERM='xterm-256color')
    start = time.perf_counter_ns()
    pid = os.posix_spawn(argv[0], argv, env, setsid=True,
                         file_actions=[(os.POSIX_SPAWN_DUP2, slave, fd) for fd in (0, 1, 2)])
    ready, _, _ = select.select([master], [], [], 5)
    end = time.perf_counter_ns()
    os.kill(pid, signal.SIGKILL)
    os.waitpid(pid, 0)
    os.close(master)
    os.close(slave)
    return (end - start) / 1e6 if ready else float('nan')
starts, bloxen, peer = int(sys.argv[1]), sys.argv[2], sys.argv[3]
times = {'bloxen': [], 'vitetris': []}
for _ in range(starts):
    times['bloxen'].append(first_byte([bloxen, '--terminal']))
    times['vitetris'].append(first_byte([peer]))
for name, values in times.items():
    print(f"{name} {statistics.median(values):.3f}")
PY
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

# With keys: CPU and bytes.
bloxen_playing() {
    to_game_screen
    : >"$work/out"
    tmx pipe-pane -o -t test "cat >>'$work/out'"
    local cpu0 cpu1
    cpu0=$(cpu_ns "$pid")
    play
    cpu1=$(cpu_ns "$pid")
    tmx pipe-pane -t test
    awk -v a="$cpu0" -v b="$cpu1" -v w="$(wc -c <"$work/out")" -v s="$seconds" 'BEGIN {
        printf "BLOXEN playing, 5 keys a second: cpu %.3f %% of a core, written %.1f bytes/s\n", (b - a) / 1e9 / s * 100, w / s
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
    print("BLOXEN key to screen: no key reached the screen")
else:
    waits.sort()
    p99 = waits[min(len(waits) - 1, int(len(waits) * 0.99))]
    print(f"BLOXEN key to screen: median {statistics.median(waits):.3f} ms, 99th percentile {p99:.3f} ms, "
          f"{len(waits)} keys; {unchanged} keys changed nothing on the screen")
PY
}

echo "terminal hosts, $seconds s a scenario, $(basename "$program") beside $(basename "$peer")"
all_falling
cleanup_tmux
while read -r name ms; do figure[$name start]=$ms; done < <(first_bytes)
bloxen_playing
latency

ratio() { awk -v a="$1" -v b="$2" 'BEGIN { if (b > 0) printf "%.2f", a / b; else print "-" }'; }
row() {
    printf "%-46s %12s %12s %8s\n" "$1" "$2" "$3" "$(ratio "$2" "$3")"
}
echo
printf "%-46s %12s %12s %8s\n" "one player, slowest speed, no key" BLOXEN vitetris ratio
row "CPU, % of a core" "${figure[bloxen cpu]}" "${figure[vitetris cpu]}"
row "wake-ups a second" "${figure[bloxen wakes]}" "${figure[vitetris wakes]}"
row "CPU a wake-up, microseconds" "${figure[bloxen wake cost]}" "${figure[vitetris wake cost]}"
row "resident memory (RSS), kB" "${figure[bloxen rss]}" "${figure[vitetris rss]}"
row "proportional memory (PSS), kB" "${figure[bloxen pss]}" "${figure[vitetris pss]}"
row "shared libraries mapped" "${figure[bloxen libraries]}" "${figure[vitetris libraries]}"
row "bytes written a second" "${figure[bloxen bytes]}" "${figure[vitetris bytes]}"
row "exec to first byte, ms (median of $starts)" "${figure[bloxen start]}" "${figure[vitetris start]}"
echo "BLOXEN system calls a wake-up, playing: ${figure[bloxen calls]}"
echo "BLOXEN window, X11, Wayland, sound or OpenGL libraries mapped: ${figure[bloxen window libraries]:-none}"
printf "A program that only wakes as often as BLOXEN (bench/wake_floor.c): CPU %s %% of a core, %s wake-ups a second, %s microseconds a wake-up\n" \
    "${figure[floor cpu]}" "${figure[floor wakes]}" "${figure[floor wake cost]}"
printf "BLOXEN wake-ups a second waiting for a key: at a setup question %s, at the about box %s, in the pause %s\n" \
    "${figure[wait a setup question]}" "${figure[wait the about box]}" "${figure[wait the pause]}"
