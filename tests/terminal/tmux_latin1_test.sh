#!/usr/bin/env bash
# The program in a terminal of ISO 8859-1 (tmux through luit, which converts between the
# program's ISO 8859-1 and tmux's UTF-8): a name typed there, its "ü" the single byte 0xFC, goes
# into the high-score table as code page 437's ü (0x81) and shows as ü, the program's byte 0xFC;
# a character that code page 437 does not have ("¤", 0xA4) is left out.
#   tmux_latin1_test.sh PROGRAM
. "$(dirname "$0")/tmux_common.sh"
begin_tmux_test "$1"
command -v luit >/dev/null || skip "luit is not installed"

# Low scores in every mode, so that any result enters the table.
table=$work/BLOXEN.HI3
cp "$here/../e2e/scores_name_entry.hi3" "$table"

# luit does not pass on its program's exit status: the program's shell writes it.
cat >"$work/latin1" <<EOF
#!/bin/sh
LANG=de_DE.ISO-8859-1 BLOXEN_HI3='$table' TERM=xterm-256color '$program' --terminal
echo \$? >'$work/program_status'
EOF
chmod +x "$work/latin1"
start_in_tmux 80 50 "luit -encoding ISO8859-1 -- '$work/latin1'"
to_a_new_game || exit 1
# A piece dropped scores, so that the result enters the table on the way out.
wait_for "Score:" || exit 1
for ((i = 0; i < 100; i++)); do
    ((i % 20 == 0)) && tmx send-keys -t test Down
    [[ $(pane) =~ Score:\ +[1-9] ]] && break
    sleep 0.05
done
tmx send-keys -t test Escape
wait_for "Are you sure" || exit 1
tmx send-keys -t test y
wait_for "Enter your name" || exit 1
tmx send-keys -t test J
tmx send-keys -t test -l "ü¤"
tmx send-keys -t test rgen
wait_for "Jürgen" || exit 1
tmx send-keys -t test Enter
wait_for_file "$work/program_status" 20 || exit 1
status=$(cat "$work/program_status")
[ "$status" = 0 ] || stop "exit status $status, expected 0"
if ! LC_ALL=C grep -qa $'J\x81rgen(' "$table"; then
    fail "the table does not hold the name as J, code page 437's ü, rgen:"
    LC_ALL=C grep -ao 'J[^(]*(' "$table" | od -c | head
fi
finish "typed in ISO 8859-1, the name is in the table in code page 437"
