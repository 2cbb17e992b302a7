# Shared by the replay tests in tmux: the program under test, a private folder ($work) removed
# with the tmux server at the end, and the helpers of tmux_common.sh and replay_common.sh.
#   . "$(dirname "$0")/tmux_replay_common.sh" PROGRAM
set -u
program=$1
work=$(mktemp -d)
here=$(cd "$(dirname "$0")" && pwd)
. "$here/../terminal/tmux_common.sh"
. "$here/replay_common.sh"
trap 'cleanup_tmux; rm -rf "$work"' EXIT
[ -x "$program" ] || { echo "no program at $program"; exit 77; }

failed=0
# check COMMAND...: a step that fails fails the test, which goes on to the next.
check() { "$@" || failed=1; }

# program_in FOLDER...: each folder under $work made, with its own copy of the program as
# ./bloxen (a high-score file beside it is that run's own).
program_in() {
    local folder
    for folder in "$@"; do
        mkdir "$work/$folder" && cp "$program" "$work/$folder/bloxen" || exit 1
    done
}
