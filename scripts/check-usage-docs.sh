#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The usage is written three times: --help, the manual page and the user
# manual (doc/manual.md).
# Each must name the same long options and the same exit statuses, and the
# page the program's version.
#   scripts/check-usage-docs.sh <kavolt> <kavolt.1> <manual.md>
set -euo pipefail
program=$1 page=$2 manual_md=$3
. "$(dirname "$0")/usage-docs.sh"

help=$("$program" --help)
manual=$(manual_text "$page")

# A section of the user manual by its heading.
manual_section() { awk -v heading="## $1" '$0 == heading { on = 1; print; next } /^## / { on = 0 } on' "$manual_md"; }
manual_usage() { manual_section "Command-line options"; }
# The first column of the user manual's exit-status table.
manual_md_statuses() { manual_section "Exit status" | grep -oE '^\| *[0-9]+( \+ n)? *\|' | tr -d '| ' | sort -u; }

compare "options of --help and the manual page" "$(options <<<"$help")" "$(options <<<"$manual")"
compare "options of --help and the user manual" "$(options <<<"$help")" "$(manual_usage | options)"
compare "exit statuses of --help and the manual page" "$(help_statuses 'Exit status' <<<"$help")" \
  "$(manual_statuses 'EXIT STATUS' <<<"$manual")"
compare "exit statuses of --help and the user manual" "$(help_statuses 'Exit status' <<<"$help")" \
  "$(manual_md_statuses)"
check_version "$program" "$page" "the manual page's"
exit $faults
