# Shared by the tests that record a session on a real host and replay it: the screens of a
# headless replay, the table as `score` lines, and a recording cut before its last key.

# last_dump FILE: the rows of the last `screen` dump in FILE (a headless run's output), trimmed
# as a pane is (trim, of tmux_common.sh).
last_dump() {
    awk '/^screen [0-9]+x[0-9]+ tick/ { rows = ""; on = 1; next } /^(attrs|scores) / { on = 0 }
         /^script ended$/ { on = 0 } on { rows = rows $0 "\n" } END { printf "%s", rows }' "$1" | trim
}

# table_lines HI3: the high-score file's entries as the key script's `score` lines.
table_lines() {
    python3 - "$1" <<'PY'
import sys
data = open(sys.argv[1], "rb").read()
for mode in range(1, 10):
    for place in range(1, 11):
        entry = data[mode * 240 + (place - 1) * 24:][:24]
        name = entry[1:1 + entry[0]].decode("cp437")
        print(f'score {mode} {place} {int.from_bytes(entry[19:23], "little", signed=True)} "{name}"')
PY
}

# dumped_table FILE: the `score` lines of the last `scores` dump in FILE.
dumped_table() {
    awk '/^scores tick/ { table = ""; on = 1; next } /^score / && on { table = table $0 "\n"; next }
         { on = 0 } END { printf "%s", table }' "$1"
}

# before_last_press RECORDING KEY: the recording up to the last press of KEY, without it.
before_last_press() {
    local last
    last=$(grep -n "^press $2\( \|\$\)" "$1" | tail -1 | cut -d: -f1)
    head -n $((last - 1)) "$1"
}

# as_the_terminal_shows: a dump's text as the terminal shows it, where the game's block glyphs
# (loaded into codes 0xD7 and 0xD8) stand as the character nearest their shape.
as_the_terminal_shows() { sed 's/╫/◘/g; s/╪/◘/g'; }
