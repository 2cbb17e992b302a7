#!/usr/bin/env bash
# The manual page as it is installed: no warning from mandoc (style level) or groff, every
# section a player looks for, and every option of the program's --help described.
#   lint_manual_page.sh PAGE PROGRAM
. "$(dirname "$0")/../support/shell_test.sh"
begin_test
page=$1
program=$2

if ! output=$(mandoc -T lint -W style "$page" 2>&1) || [ -n "$output" ]; then
  fail "mandoc -T lint: $output"
fi
if ! output=$(groff -t -ww -z -man "$page" 2>&1) || [ -n "$output" ]; then
  fail "groff -ww: $output"
fi

for section in NAME SYNOPSIS DESCRIPTION OPTIONS KEYS ENVIRONMENT FILES "EXIT STATUS" "SEE ALSO"; do
  grep -qx "\.SH \"\?$section\"\?" "$page" || fail "no section $section"
done

# Each option of the usage lines, such as "--script FILE", stands as an entry of OPTIONS.
options=$("$program" --help | sed -n '1,/^  /p' | grep -o -- '--[a-z-]*' | sort -u)
for option in $options; do
  grep -q -- "^\.BI\? \\\\-\\\\-${option#--}\b" "$page" ||
    fail "option $option of --help is not described in OPTIONS"
done
finish
