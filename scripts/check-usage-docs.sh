#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The usage is written three times: --help, the manual page and the user
# manual (doc/manual.md).
# Each must name the same long options and the same exit statuses, and the
# page the program's version.
#   scripts/check-usage-docs.sh <kavolt> <kavolt.1> <manual.md>
set -euo pipefail
program=$1 page=$2 manual_md=$3

help=$("$program" --help)
manual=$(mandoc -T ascii "$page" | col -b)

options() { grep -o -- '--[a-z][a-z]*' | sort -u; }
# The numbers in the first column of the exit-status part.
# A status is a number or 128+n, the statuses of the signals.
help_statuses() { sed -n '/^Exit status:/,$p' | grep -oE '^ *[0-9]+(\+n)? ' | tr -d ' ' | sort -u; }
manual_statuses() { sed -n '/^EXIT STATUS/,/^[A-Z]/p' | grep -oE '^ +[0-9]+(\+n)?( |$)' | tr -d ' ' | sort -u; }
# A section of the user manual by its heading.
manual_section() { awk -v heading="## $1" '$0 == heading { on = 1; print; next } /^## / { on = 0 } on' "$manual_md"; }
manual_usage() { manual_section "Command-line options"; }
# The first column of the user manual's exit-status table.
manual_md_statuses() { manual_section "Exit status" | grep -oE '^\| *[0-9]+( \+ n)? *\|' | tr -d '| ' | sort -u; }

faults=0
compare() {
  if [ "$2" != "$3" ]; then
    echo "$1 differ:" >&2
    diff <(echo "$2") <(echo "$3") >&2 || true
    faults=1
  fi
}
compare "options of --help and the manual page" "$(options <<<"$help")" "$(options <<<"$manual")"
compare "options of --help and the user manual" "$(options <<<"$help")" "$(manual_usage | options)"
compare "exit statuses of --help and the manual page" "$(help_statuses <<<"$help")" "$(manual_statuses <<<"$manual")"
compare "exit statuses of --help and the user manual" "$(help_statuses <<<"$help")" "$(manual_md_statuses)"
# The page's title line carries the version that --version prints.
version=$("$program" --version | head -n 1)
if ! grep -q "^\.TH KAVOLT 1 [^ ]* \"$version\"" "$page"; then
  echo "the manual page's .TH line does not name \"$version\"" >&2
  faults=1
fi
exit $faults
