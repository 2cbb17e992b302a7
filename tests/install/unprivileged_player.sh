#!/usr/bin/env bash
# The installed game played by a user without privileges (nobody, a fresh HOME, from a folder it
# may not write), headless, as a new player would:
# - the first game's result goes into HOME/.local/share/bloxen/BLOXEN.HI3 (folders made for the
#   player alone) and a second run shows it in the table;
# - a readable table beside the program is a new player's starting table, and is never written;
# - BLOXEN_HI3 names the file outright;
# - a data folder that cannot be made is said so in the error window, and Escape still leaves;
# - a copy of the program in a folder the player may write keeps its table beside it, as designed.
#   unprivileged_player.sh BUILD_DIR SEEDED_TABLE
# SEEDED_TABLE is a table with "Seed1-1" at the top of the first mode. Needs root, to become nobody.
. "$(dirname "$0")/../support/shell_test.sh"
begin_test
build=$1
seeded_table=$2
[ "$(id -u)" = 0 ] || skip "becoming nobody needs root"
chmod 755 "$work"
stage=$work/stage
DESTDIR=$stage cmake --install "$build" --prefix /usr >"$work/install.log" 2>&1 || {
  cat "$work/install.log"
  exit 1
}
games=$stage/usr/games

# A folder of nobody's own.
own_folder() {
  mkdir -p "$1" && chown nobody:nogroup "$1" && chmod 700 "$1"
}

# play HOME PROGRAM SCRIPT [VARIABLE=VALUE...]: runs PROGRAM headless as nobody from the staging
# root, which nobody may not write; its output goes to $work/out, its status to $status.
play() {
  local home=$1 program=$2 script=$3
  shift 3
  (cd "$stage" && env -u BLOXEN_HI3 -u XDG_DATA_HOME HOME="$home" "$@" \
    setpriv --reuid=nobody --regid=nogroup --clear-groups -- "$program" --script - \
    <"$script" >"$work/out" 2>"$work/err")
  status=$?
  if [ "$status" != 0 ]; then
    fail "$program exited with status $status"
    tail -5 "$work/err"
  fi
}

# play, and no error window may show.
play_well() {
  play "$@"
  ! grep -q "ERROR!" "$work/out" || fail "an error window showed: $(grep -A1 'ERROR!' "$work/out")"
}

# The title, then every question at its default but the mode (Kid, small pieces) and the well
# (30 rows), to the about box and the table; the table is printed.
to_the_table() {
  cat <<'EOF'
clock 12:00:00.00
tap Space
wait 7000ms
expect 1 1 Input screen mode
tap Enter
wait 200ms
tap Enter
wait 200ms
tap Enter
wait 200ms
tap Enter
wait 200ms
type 9
tap Enter
wait 200ms
type 5
tap Enter
wait 200ms
tap Y
wait 200ms
tap Y
wait 500ms
expect 9 35 About BLOXEN!
tap Enter
wait 500ms
expect 1 36 High Score
screen
tap Space
wait 500ms
EOF
}

# Leaving: Escape and Y, with Escape for an error window should one stand.
leave() {
  printf 'tap Esc\nwait 500ms\ntap Y\nwait 1000ms\nscreen\ntap Esc\nwait 1000ms\nscreen\n'
}

to_the_table >"$work/look.script"
leave >>"$work/look.script"

# Fifty pieces spread over the well and dropped score well over the default table's lowest
# entry (1000); then leaving offers the result, Kim's name goes in and the program ends.
{
  to_the_table
  printf 'tap F2\nwait 1000ms\n'
  for piece in $(seq 0 49); do
    printf 'tap Left\nwait 30ms\n%.0s' 1 2 3 4 5 6
    for _ in $(seq 1 $((piece % 5 * 2))); do printf 'tap Right\nwait 30ms\n'; done
    printf 'tap Down\nwait 700ms\n'
  done
  printf 'tap Esc\nwait 500ms\ntap Y\nwait 500ms\n'
  printf 'expect 13 27 Player 1 Enter your name:-\ntype Kim\ntap Enter\nwait 500ms\n'
  printf 'expect 1 1 BLOXEN! version\n'
} >"$work/play.script"

# check_table FILE NAME: a whole table of 2400 bytes that holds NAME.
check_table() {
  if [ ! -f "$1" ]; then
    fail "no table at $1"
  elif [ "$(stat -c %s "$1")" != 2400 ] || ! grep -q "$2" "$1"; then
    fail "$1 is $(stat -c %s "$1") bytes and does not hold $2"
  fi
}

# A new player: the result is kept in the player's own data folder.
home=$work/home
own_folder "$home"
play_well "$home" "$games/bloxen" "$work/play.script"
check_table "$home/.local/share/bloxen/BLOXEN.HI3" Kim
for folder in .local .local/share .local/share/bloxen; do
  mode=$(stat -c '%a %U' "$home/$folder")
  [ "$mode" = "700 nobody" ] || fail "$folder was made with mode and owner $mode"
done
[ ! -e "$games/BLOXEN.HI3" ] || fail "a table was written beside the installed program"
play_well "$home" "$games/bloxen" "$work/look.script"
grep -q "Kim(" "$work/out" || fail "the second run's table does not show Kim"

# A table beside the program starts a new player's own, and stays as it was.
install -m 644 "$seeded_table" "$games/BLOXEN.HI3"
home=$work/home-seeded
own_folder "$home"
play_well "$home" "$games/bloxen-classic" "$work/look.script"
grep -q "Seed1-1" "$work/out" || fail "the first run's table is not the one beside the program"
check_table "$home/.local/share/bloxen/BLOXEN.HI3" Seed1-1
cmp -s "$seeded_table" "$games/BLOXEN.HI3" || fail "the table beside the program was written"
rm "$games/BLOXEN.HI3"

# BLOXEN_HI3 names the file.
home=$work/home-named
own_folder "$home"
own_folder "$work/shared"
play_well "$home" "$games/bloxen" "$work/play.script" BLOXEN_HI3="$work/shared/table"
check_table "$work/shared/table" Kim
[ ! -e "$home/.local" ] || fail "with BLOXEN_HI3 set, the data folder was made all the same"

# A home nobody may write: the save says why, and Escape gives it up.
play "$stage" "$games/bloxen" "$work/look.script"
grep -q "Disk is write protected" "$work/out" ||
  fail "a data folder that cannot be made showed no error window"
tail -25 "$work/out" | grep -q "^BLOXEN! version" || fail "Escape at the error window did not leave"

# A copy in a folder of the player's own keeps its table beside it.
own_folder "$work/copy"
install -o nobody -m 755 "$games/bloxen" "$work/copy/bloxen"
home=$work/home-copy
own_folder "$home"
play_well "$home" "$work/copy/bloxen" "$work/play.script"
check_table "$work/copy/BLOXEN.HI3" Kim
[ ! -e "$home/.local" ] || fail "the copy's table went into the data folder"
finish
