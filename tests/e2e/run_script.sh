#!/usr/bin/env bash
# Runs one key script headless and compares what it printed, its exit status and, where the test
# has one, the high-score file it left, with the golden files beside the script.
#   run_script.sh PROGRAM SCRIPT [every-tick]
# With every-tick the script runs with `wake every-tick` put in before its first command after
# clock and adapter: the program woken at every timer tick must show the same as when it sleeps
# until something is due.
# Beside SCRIPT (NAME.script): NAME.expected (standard output), NAME.status (exit status, default
# 0), NAME.hi3 (a high-score file to start with), NAME.expected-hi3 (the file after the run).
# UPDATE_GOLDEN=1 writes the goldens from this run instead of comparing.
. "$(dirname "$0")/../support/shell_test.sh"
begin_test "$1"
script=$(realpath "$2")
base=${script%.script}

# The program keeps its high-score file beside itself, so each run gets a copy of its own.
cp "$program" "$work/bloxen"
[ -f "$base.hi3" ] && cp "$base.hi3" "$work/BLOXEN.HI3"
if [ "${3:-}" = every-tick ]; then
  awk '!done && !/^[ \t]*(#|$)/ && tolower($1) != "clock" && tolower($1) != "adapter" {
         print "wake every-tick"; done = 1 }
       { print }
       END { if (!done) print "wake every-tick" }' "$script" >"$work/every-tick.script"
  script=$work/every-tick.script
fi

(cd "$work" && ./bloxen --script "$script" >"$work/stdout" 2>"$work/stderr" </dev/null)
status=$?
expected_status=0
[ -f "$base.status" ] && expected_status=$(cat "$base.status")

if [ "${UPDATE_GOLDEN:-0}" = 1 ] && [ -z "${3:-}" ]; then
  cp "$work/stdout" "$base.expected"
  if [ "$status" != 0 ]; then echo "$status" >"$base.status"; else rm -f "$base.status"; fi
  [ -f "$base.expected-hi3" ] && cp "$work/BLOXEN.HI3" "$base.expected-hi3"
  echo "updated $(basename "$base")"
  exit 0
fi

on_failure 'show_file "$work/stderr" "standard error"'
[ "$status" = "$expected_status" ] || fail "exit status $status, expected $expected_status"
diff -u "$base.expected" "$work/stdout" || fail "standard output differs from $(basename "$base").expected"
if [ -f "$base.expected-hi3" ] && ! cmp "$base.expected-hi3" "$work/BLOXEN.HI3"; then
  fail "the high-score file differs from $(basename "$base").expected-hi3"
fi
finish
