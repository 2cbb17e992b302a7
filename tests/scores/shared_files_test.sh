#!/usr/bin/env bash
# The real program, headless, with its high-score file as its users and an attacker lay it out:
# a shared table in a folder its players may not write (read-only, sticky with another's
# leftover), run as an unprivileged user; a named pipe, a folder and /dev/null in its place; a
# link to a table in another folder; two programs that both loaded the table before either saved.
# Every run that enters a result must leave the golden file of tests/e2e/scores_name_entry.
#   shared_files_test.sh PROGRAM
. "$(dirname "$0")/../support/shell_test.sh"
begin_test "$1"
e2e=$here/../e2e
chmod 0755 "$work"
command -v setpriv >/dev/null || skip "setpriv is not installed"
command -v flock >/dev/null || skip "flock is not installed"
[ "$(id -u)" = 0 ] || skip "needs root, to run the program as nobody"
# nobody reads the script from here: the checkout may sit in a folder only its owner may enter.
name_entry=$work/scores_name_entry.script
cp "$e2e/scores_name_entry.script" "$name_entry"

nobody=(setpriv --reuid=nobody --regid=nogroup --clear-groups)

# A folder with the program and, if given, a copy of a table as its BLOXEN.HI3.
layout() {  # layout NAME [TABLE]
    local dir=$work/$1
    mkdir -p "$dir"
    cp "$program" "$dir/bloxen"
    [ $# -gt 1 ] && cp "$2" "$dir/BLOXEN.HI3"
    echo "$dir"
}
# Runs the script in the program's folder (through the given command, as another user say);
# its output goes to OUT.out and OUT.err. The bound only keeps a hang from stalling the run.
run() {  # run DIR SCRIPT OUT [command...]
    local dir=$1 script=$2 out=$3
    shift 3
    (cd "$dir" && timeout 60 "$@" ./bloxen --script "$script" >"$out.out" 2>"$out.err" </dev/null)
}
# The name entry of tests/e2e, whose screens and file must come out as its golden files.
name_entry_ends_as_golden() {  # name_entry_ends_as_golden WHAT DIR TABLE [setpriv...]
    local what=$1 dir=$2 table=$3 status=0
    shift 3
    run "$dir" "$name_entry" "$dir" "$@" || status=$?
    [ "$status" = 0 ] || fail "$what: exit status $status ($(head -c 300 "$dir.err"))"
    cmp -s "$dir.out" "$e2e/scores_name_entry.expected" || fail "$what: the screens differ"
    cmp -s "$table" "$e2e/scores_name_entry.expected-hi3" || fail "$what: the result is not in the file"
}

# 1. A shared table: the folder is root's and read-only, the file writable by all; the player
# is nobody. The file is written where it stands and stays root's.
dir=$(layout read-only-folder "$e2e/scores_name_entry.hi3")
chmod 0666 "$dir/BLOXEN.HI3"
chmod 0555 "$dir"
name_entry_ends_as_golden "read-only folder" "$dir" "$dir/BLOXEN.HI3" "${nobody[@]}"
[ "$(stat -c %U:%a "$dir/BLOXEN.HI3")" = root:666 ] || fail "read-only folder: the file changed hands"

# 2. A sticky folder open to all, where another user's leftover of a save cut short holds the
# name of the new file; the table is nobody's own, so it is replaced through a new file.
dir=$(layout sticky-folder "$e2e/scores_name_entry.hi3")
chown nobody:nogroup "$dir/BLOXEN.HI3"
echo "root's" >"$dir/BLOXEN.HI3.new"
chmod 1777 "$dir"
name_entry_ends_as_golden "sticky folder" "$dir" "$dir/BLOXEN.HI3" "${nobody[@]}"
[ "$(cat "$dir/BLOXEN.HI3.new")" = "root's" ] || fail "sticky folder: another's leftover was touched"
leftovers=$(find "$dir" -name 'BLOXEN.HI3.new-*')
[ -z "$leftovers" ] || fail "sticky folder: left behind $leftovers"

# 3. A link to a table in another folder: the table behind it gets the result, the link stays.
dir=$(layout link)
mkdir "$work/shared"
cp "$e2e/scores_name_entry.hi3" "$work/shared/TABLE"
ln -s ../shared/TABLE "$dir/BLOXEN.HI3"
name_entry_ends_as_golden "link" "$dir" "$work/shared/TABLE"
[ -L "$dir/BLOXEN.HI3" ] || fail "link: the link was replaced by a file"

# 4. Not a file: the program starts with the defaults at once (a blocking open of the pipe would
# wait for ever), and at the exit its save says so; Escape gives up and the program ends as usual.
# The way to the exit is that of tests/e2e/scores_disk_errors; the defaults ask for no name.
sed -n '/^tap Space$/,/^type Ada$/p' "$e2e/scores_disk_errors.script" | grep -v '^type Ada$' \
    >"$work/give-up.script"
cat >>"$work/give-up.script" <<'SCRIPT'
expect 11 26 Cannot write the file
tap Esc
wait 1000ms
expect 1 1 BLOXEN! version
SCRIPT
for odd in pipe folder dev-null; do
    dir=$(layout "$odd")
    case $odd in
        pipe) mkfifo "$dir/BLOXEN.HI3" ;;
        folder) mkdir "$dir/BLOXEN.HI3" ;;
        dev-null) ln -s /dev/null "$dir/BLOXEN.HI3" ;;
    esac
    status=0
    run "$dir" "$work/give-up.script" "$dir" || status=$?
    [ "$status" = 0 ] || fail "$odd: exit status $status ($(head -c 300 "$dir.err"))"
    [ "$(ls -A "$dir")" = "$(printf 'BLOXEN.HI3\nbloxen')" ] || fail "$odd: made $(ls -A "$dir")"
done
[ -e /dev/null.lock ] || [ -e /dev/null.new ] && fail "dev-null: a file was made beside /dev/null"

# 5. Two programs on one table, both loaded before either saves, each entering a result: both
# results stand in the file. This test holds a shared lock while they play, so that neither can
# save; once both wait for the lock (which proves that both loaded), it lets go, and each
# retries from the "File is in use" window until its save goes through.
dir=$(layout two-programs "$e2e/scores_name_entry.hi3")
for name in Ann Bob; do
    sed "s/^type Ada$/type $name/" "$e2e/scores_name_entry.script" >"$work/$name.script"
    for _ in $(seq 20); do printf 'wait 100ms\ntap Enter\n' >>"$work/$name.script"; done
done
exec 9>"$dir/BLOXEN.HI3.lock"
flock -s 9
# The programs must not inherit the lock's descriptor, or they would hold it themselves.
run "$dir" "$work/Ann.script" "$work/Ann" 9>&- &
ann=$!
run "$dir" "$work/Bob.script" "$work/Bob" 9>&- &
bob=$!
# True when the program of that script has the lock file open: it waits for the lock.
waits_for_lock() {  # waits_for_lock NAME
    local pid fd
    pid=$(pgrep -f "^\./bloxen --script $work/$1.script" | head -1)
    [ -n "$pid" ] || return 1
    for fd in /proc/"$pid"/fd/*; do
        [ "$(readlink "$fd" 2>/dev/null)" = "$dir/BLOXEN.HI3.lock" ] && return 0
    done
    return 1
}
seen_ann=no seen_bob=no
for _ in $(seq 1000); do
    waits_for_lock Ann && seen_ann=yes
    waits_for_lock Bob && seen_bob=yes
    [ $seen_ann = yes ] && [ $seen_bob = yes ] && break
    sleep 0.01
done
[ $seen_ann = yes ] && [ $seen_bob = yes ] || fail "two programs: they never both waited for the lock"
exec 9>&-
wait "$ann" || fail "two programs: Ann's run failed ($(head -c 300 "$work/Ann.err"))"
wait "$bob" || fail "two programs: Bob's run failed ($(head -c 300 "$work/Bob.err"))"
grep -qa 'Ann(0)' "$dir/BLOXEN.HI3" || fail "two programs: Ann's result is lost"
grep -qa 'Bob(0)' "$dir/BLOXEN.HI3" || fail "two programs: Bob's result is lost"

finish "shared, odd and linked files, two programs: every result kept"
