#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The Dutch usage is written twice: --help in a Dutch locale and the Dutch
# manual page (doc/kavolt.nl.1). Both must name the options and the exit
# statuses of the English --help, and the page the program's version.
#   scripts/check-dutch-docs.sh <kavolt> <kavolt.nl.1> <locale dir>
set -euo pipefail
program=$1 page=$2 locales=$3

english=$(LC_ALL=C "$program" --help)
dutch=$(LC_ALL=nl_NL.UTF-8 LANGUAGE= KAVOLT_LOCALEDIR=$locales "$program" --help)
manual=$(mandoc -T ascii "$page" | col -b)

options() { grep -o -- '--[a-z][a-z-]*[a-z]' | sort -u; }
help_statuses() { sed -n "/^$1:/,\$p" | grep -oE '^ *[0-9]+(\+n)? ' | tr -d ' ' | sort -u; }
manual_statuses() { sed -n '/^AFSLUITWAARDE/,/^[A-Z]/p' | grep -oE '^ +[0-9]+(\+n)?( |$)' | tr -d ' ' | sort -u; }

faults=0
compare() {
  if [ "$2" != "$3" ]; then
    echo "$1 differ:" >&2
    diff <(echo "$2") <(echo "$3") >&2 || true
    faults=1
  fi
}
compare "options of --help and its Dutch" "$(options <<<"$english")" "$(options <<<"$dutch")"
compare "options of --help and the Dutch manual page" "$(options <<<"$english")" "$(options <<<"$manual")"
compare "exit statuses of --help and its Dutch" "$(help_statuses 'Exit status' <<<"$english")" \
  "$(help_statuses Afsluitwaarde <<<"$dutch")"
compare "exit statuses of --help and the Dutch manual page" "$(help_statuses 'Exit status' <<<"$english")" \
  "$(manual_statuses <<<"$manual")"
version=$("$program" --version | head -n 1)
if ! grep -q "^\.TH KAVOLT 1 [^ ]* \"$version\"" "$page"; then
  echo "the Dutch manual page's .TH line does not name \"$version\"" >&2
  faults=1
fi
exit $faults
