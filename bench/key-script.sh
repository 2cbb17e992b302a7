#!/usr/bin/env bash
# Key script benchmark: one `type` line of 15 MiB, run headless to its end. Prints the run's
# wall-clock seconds and its peak memory, which should grow with the line's length and no faster.
#   bench/key-script.sh [PROGRAM] [MiB]      (default build/release/bloxen, 15)
set -u
program=${1:-build/release/bloxen}
mebibytes=${2:-15}
[ -x "$program" ] || { echo "no program at $program (build it first: make release)"; exit 2; }
command -v python3 >/dev/null || { echo "python3 is needed"; exit 2; }
[ -x /usr/bin/time ] || { echo "GNU time is needed (Debian package time)"; exit 2; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

python3 -c "import sys; sys.stdout.write('type ' + 'a' * ($mebibytes * 1048576 - 6) + '\n')" \
    >"$work/long.script"
# GNU time's own format: elapsed seconds, peak resident kilobytes.
/usr/bin/time -f "%e %M" -o "$work/time" "$program" --script "$work/long.script" >/dev/null 2>&1
# (after a line saying the script ended first, status 3)
read -r seconds kilobytes < <(tail -1 "$work/time")
echo "type line of $mebibytes MiB: $seconds s, peak memory $((kilobytes / 1024)) MiB"
