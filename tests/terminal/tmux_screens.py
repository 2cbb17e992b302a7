#!/usr/bin/env python3
"""What a tmux pane shows, against the headless host's screen dumps of the same session.

    tmux_screens.py SOCKET DUMPS wait N [SECONDS]
        waits until the pane shows dump N (counted from 1) of the file DUMPS;
    tmux_screens.py SOCKET DUMPS follow N M [KEYS...]
        with KEYS sent to the pane first, the pane goes through dumps N to M (equal ones taken
        once) in order: dump N is seen first and M last, and every screen seen between them is
        one of those in between, in order (on a busy machine the pane may be looked at too late
        for one or two);
    tmux_screens.py SOCKET DUMPS leave N STEPS TEXT COMMAND...
        follows the pane from dump N's screen until it has seen one STEPS on come, runs the tmux
        COMMAND and waits until the pane shows TEXT; prints the first dump of the last screen it
        showed before, and the seconds from when that screen came to TEXT's sight: as long as the
        game may have run on that screen;
    tmux_screens.py SOCKET DUMPS resume N SECONDS STEPS COMMAND...
        with leave's "N SECONDS", runs the tmux COMMAND and follows the pane from dump N's screen
        through STEPS more; the first screen it shows may be a later one only by the ticks the
        game had time for while seen (those SECONDS and the time since COMMAND); prints the first
        dump of the screen it ended on;
    tmux_screens.py SOCKET DUMPS changes N M
        prints the numbers of the dumps from N to M that differ from the one before (N first);
    tmux_screens.py SOCKET - drawn
        prints the pane with the cells of the terminal's line-drawing set (which tmux keeps as
        the bytes sent, between SO and SI in its escaped capture) as the characters they draw.

A pane with fewer rows than the screen may leave out rows that show nothing and, only when every
other row holds something, the status line (the last); the rest must stand in order. The block
glyphs that the game loads show as the terminal host draws them: a full block on 25 rows, an
inverse bullet on 50. Waits poll the pane, each up to SECONDS (default 15).
"""
import math
import re
import subprocess
import sys
import time

SOCKET, DUMPS, COMMAND = sys.argv[1], sys.argv[2], sys.argv[3]
TICK_SECONDS = 65536 / 1193182


def trim(line):
    return line.rstrip(" \u00a0")


def read_dumps(path):
    screens = []
    for line in open(path, encoding="utf-8").read().split("\n"):
        header = re.match(r"screen \d+x(\d+) tick \d+$", line)
        if header:
            screens.append((int(header.group(1)), []))
        elif screens and len(screens[-1][1]) < screens[-1][0]:
            screens[-1][1].append(line)
    shown = []
    for height, rows in screens:
        block = {"╫": "█", "╪": "█"} if height == 25 else {"╫": "◘"}
        shown.append([trim("".join(block.get(c, c) for c in row)) for row in rows])
    return shown


def read_ticks(path):
    text = open(path, encoding="utf-8").read()
    return [int(tick) for tick in re.findall(r"^screen \d+x\d+ tick (\d+)$", text, re.M)]


# DEC Special Graphics, from 0x60.
LINE_DRAWING = "◆▒␉␌␍␊°±␤␋┘┐┌└┼⎺⎻─⎼⎽├┤┴┬│≤≥π≠£·"


def drawn():
    out = subprocess.run(["tmux", "-L", SOCKET, "-f", "/dev/null", "capture-pane", "-e", "-p",
                          "-t", "test"], capture_output=True, text=True).stdout
    out = re.sub(r"\x1b\[[0-9;:]*m", "", out)
    text, line_drawing = [], False
    for c in out:
        if c in "\x0e\x0f":
            line_drawing = c == "\x0e"
        elif line_drawing and "`" <= c <= "~":
            text.append(LINE_DRAWING[ord(c) - 0x60])
        else:
            text.append(c)
    return "".join(trim(line) + "\n" for line in "".join(text).split("\n")[:-1])


def tmux(args):
    subprocess.run(["tmux", "-L", SOCKET, "-f", "/dev/null"] + args)


def capture():
    out = subprocess.run(["tmux", "-L", SOCKET, "-f", "/dev/null", "capture-pane", "-p", "-t",
                          "test"], capture_output=True, text=True).stdout
    return [trim(line) for line in out.split("\n")[:-1]]


def shows(dump, pane):
    """True when the pane shows the dump under the terms above."""
    rows, have = len(dump), len(pane)
    if have >= rows:
        return pane[:rows] == dump and not any(pane[rows:])
    blank = [not row for row in dump]
    others_blank = sum(blank[:-1])
    to_leave = rows - have
    left = 0

    def may_leave(i):
        status = i == rows - 1
        return left < to_leave and (blank[i] or (status and others_blank == 0 and to_leave == 1))

    i = j = 0
    while i < rows and j < have:
        if dump[i] != pane[j]:
            if not may_leave(i):
                return False
            left += 1
        else:
            j += 1
        i += 1
    while i < rows:
        if not may_leave(i):
            return False
        left += 1
        i += 1
    return not any(pane[j:])


def distinct(screens):
    out = []
    for rows in screens:
        if not out or out[-1] != rows:
            out.append(rows)
    return out


def spans(first, last):
    """The distinct screens of dumps first to last (from 1), each with the first dump showing it."""
    out = []
    for n in range(first, last + 1):
        if not out or out[-1][0] != screens[n - 1]:
            out.append((screens[n - 1], n))
    return out


def showing(states, pane, start=0):
    return next((k for k in range(start, len(states)) if shows(states[k], pane)), None)


def report(what, dump, pane):
    print(what)
    print("--- expected (the headless dump) ---")
    print("\n".join(dump))
    print("--- the pane ---")
    print("\n".join(pane))


def wait(dump, seconds, later=()):
    """Polls until the pane shows `dump`; fails at once if it shows one of `later` instead."""
    end = time.monotonic() + seconds
    while True:
        pane = capture()
        if shows(dump, pane):
            return True
        if any(shows(other, pane) for other in later):
            report("the pane went past this screen without showing it", dump, pane)
            return False
        if time.monotonic() > end:
            report("the pane never showed this screen", dump, pane)
            return False
        time.sleep(0.02)


def follow(states, at):
    """Each screen that shows is one of the states from the last one seen on, to the last state;
    one that is none of them may be caught half drawn, but not for long. The number seen."""
    seen, strange_since = 1, None
    end = time.monotonic() + 15 * len(states)
    while at < len(states) - 1:
        pane = capture()
        now = time.monotonic()
        found = showing(states, pane, at)
        if found is None:
            strange_since = strange_since or now
            if now - strange_since > 1.5 or now > end:
                report("the pane showed none of the screens expected next", states[at + 1], pane)
                print(f"(after state {at + 1} of {len(states)})")
                sys.exit(1)
        else:
            strange_since = None
            seen += found > at
            at = found
        time.sleep(0.02)
    return seen


if COMMAND == "drawn":
    print(drawn(), end="")
    sys.exit(0)
screens = read_dumps(DUMPS)
if COMMAND == "wait":
    n = int(sys.argv[4])
    seconds = float(sys.argv[5]) if len(sys.argv) > 5 else 15
    sys.exit(0 if wait(screens[n - 1], seconds) else 1)
if COMMAND == "changes":
    first, last = int(sys.argv[4]), int(sys.argv[5])
    for n in range(first, last + 1):
        if n == first or screens[n - 1] != screens[n - 2]:
            print(n)
    sys.exit(0)
if COMMAND == "follow":
    first, last = int(sys.argv[4]), int(sys.argv[5])
    if len(sys.argv) > 6:
        tmux(["send-keys", "-t", "test"] + sys.argv[6:])
    states = distinct(screens[first - 1 : last])
    if not wait(states[0], 15, states[1:]):
        sys.exit(1)
    seen = follow(states, 0)
    print(f"{seen} of {len(states)} screens seen, in order")
    sys.exit(0)
if COMMAND == "leave":
    first, steps, text = int(sys.argv[4]), int(sys.argv[5]), sys.argv[6]
    states = spans(first, len(screens))
    rows = [state[0] for state in states]
    # Followed from dump N's screen, each next one came after the last sight of the one before.
    at = came = last_sight = strange_since = None
    sent = False
    end = time.monotonic() + 15 * (steps + 2)
    while True:
        pane = capture()
        now = time.monotonic()
        if sent and any(text in line for line in pane):
            break
        found = showing(rows, pane, at or 0)
        if found is not None:
            if at is not None and found > at:
                came = last_sight
            at, last_sight, strange_since = found, now, None
        elif not sent:
            strange_since = strange_since or now
            if now - strange_since > 1.5:
                report("the pane showed none of the screens expected", rows[at or 0], pane)
                sys.exit(1)
        if not sent and at is not None and at >= steps and came is not None:
            tmux(sys.argv[7:])
            sent = True
        if now > end:
            print(f"the pane never showed: {text}" if sent else "the game did not go on")
            print("\n".join(pane))
            sys.exit(1)
        time.sleep(0.02)
    print(states[at][1], f"{now - came:.3f}")
    sys.exit(0)
if COMMAND == "resume":
    first, seen_before, steps = int(sys.argv[4]), float(sys.argv[5]), int(sys.argv[6])
    states = spans(first, len(screens))[: steps + 1]
    rows = [state[0] for state in states]
    ticks = read_ticks(DUMPS)
    start = time.monotonic()
    tmux(sys.argv[7:])
    while (at := showing(rows, capture())) is None:
        if time.monotonic() - start > 15:
            report("the pane never showed this screen", rows[0], capture())
            sys.exit(1)
        time.sleep(0.02)
    # The game ran only while it was seen; two ticks more for what it had drawn but the pane
    # did not show yet when its screen was last seen before.
    seen_for = seen_before + time.monotonic() - start
    allowed = ticks[first - 1] + math.ceil(seen_for / TICK_SECONDS) + 2
    shown = ticks[states[at][1] - 1]
    if shown > allowed:
        report("the game went on while it could not be seen", rows[0], capture())
        print(f"(it showed tick {shown}; seen for {seen_for:.2f} s from tick {ticks[first - 1]},"
              f" it could have reached tick {allowed})")
        sys.exit(1)
    follow(rows, at)
    print(states[-1][1])
    sys.exit(0)
sys.exit(f"unknown command {COMMAND}")
