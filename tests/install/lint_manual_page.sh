#!/usr/bin/env bash
# The manual page as it is installed: no warning from mandoc (style level) or groff, every
# section a player looks for, and every option of the program's --help described.
#   lint_manual_page.sh PAGE PROGRAM
set -uo pipefail
page=$1
program=$2
failed=0

if ! output=$(mandoc -T lint -W style "$page" 2>&1) || [ -n "$output" ]; then
  echo "mandoc -T lint: $output"
  failed=1
fi
if ! output=$(groff -t -ww -z -man "$page" 2>&1) || [ -n "$output" ]; then
  echo "groff -ww: $output"
  failed=1
fi

for section in NAME SYNOPSIS DESCRIPTION OPTIONS KEYS ENVIRONMENT FILES "EXIT STATUS" "SEE ALSO"; do
  if ! grep -qx "\.SH \"\?$section\"\?" "$page"; then
    echo "no section $section"
    failed=1
  fi
done

# Each option of the usage lines, such as "--script FILE", stands as an entry of OPTIONS.
options=$("$program" --help | sed -n '1,/^  /p' | grep -o -- '--[a-z-]*' | sort -u)
for option in $options; do
  if ! grep -q -- "^\.BI\? \\\\-\\\\-${option#--}\b" "$page"; then
    echo "option $option of --help is not described in OPTIONS"
    failed=1
  fi
done
exit $failed
