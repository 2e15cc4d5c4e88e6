#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The Dutch usage is written twice: --help in a Dutch locale and the Dutch
# manual page (doc/kavolt.nl.1). Both must name the options and the exit
# statuses of the English --help, and the page the program's version.
#   scripts/check-dutch-docs.sh <kavolt> <kavolt.nl.1> <locale dir>
set -euo pipefail
program=$1 page=$2 locales=$3
. "$(dirname "$0")/usage-docs.sh"

english=$(LC_ALL=C "$program" --help)
dutch=$(LC_ALL=nl_NL.UTF-8 LANGUAGE= KAVOLT_LOCALEDIR=$locales "$program" --help)
manual=$(manual_text "$page")

compare "options of --help and its Dutch" "$(options <<<"$english")" "$(options <<<"$dutch")"
compare "options of --help and the Dutch manual page" "$(options <<<"$english")" "$(options <<<"$manual")"
compare "exit statuses of --help and its Dutch" "$(help_statuses 'Exit status' <<<"$english")" \
  "$(help_statuses Afsluitwaarde <<<"$dutch")"
compare "exit statuses of --help and the Dutch manual page" "$(help_statuses 'Exit status' <<<"$english")" \
  "$(manual_statuses AFSLUITWAARDE <<<"$manual")"
check_version "$program" "$page" "the Dutch manual page's"
exit $faults
