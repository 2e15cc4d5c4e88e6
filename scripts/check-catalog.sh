#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Checks that the message catalogs are those of the code: the template that
# the build made from the sources (<template>) holds the same messages as
# <po dir>/kavolt.pot, and every <po dir>/LANGUAGE.po translates each of
# them, every plural form of them, none fuzzy, with the same format
# directives (msgfmt -c).
# `cmake --build <tree> --target kavolt_update_po` brings po/ up to the code.
#   scripts/check-catalog.sh build/po/kavolt.pot po
set -euo pipefail
template=$1
po=$2
status=0
fail() { echo "check-catalog: $*" >&2; status=1; }

# msgcmp DEF REF fails on a message of REF that DEF lacks; with
# --use-untranslated an empty translation counts as there.
msgcmp --use-untranslated "$po/kavolt.pot" "$template" ||
  fail "$po/kavolt.pot lacks messages of the code: run the target kavolt_update_po"
msgcmp --use-untranslated "$template" "$po/kavolt.pot" ||
  fail "$po/kavolt.pot holds messages the code no longer has: run the target kavolt_update_po"
for catalog in "$po"/*.po; do
  # An untranslated or fuzzy message counts as missing.
  msgcmp "$catalog" "$template" || fail "$catalog does not translate every message of the code"
  statistics=$(LC_ALL=C msgfmt --check --statistics --output-file=/dev/null "$catalog" 2>&1) ||
    fail "$catalog: msgfmt -c finds faults: $statistics"
  grep -Eq 'fuzzy|untranslated' <<<"$statistics" && fail "$catalog: $statistics"
  # A message with plural forms counts as translated for both of them
  # when any one form is, so each form is looked at: an empty one is one
  # not translated (an empty text continues on the next line).
  empty=$(msgcat --no-wrap "$catalog" | awk '
    /^msgid / { message = $0 }
    previous ~ /^msgstr\[[0-9]+\] ""$/ && !/^"/ { print message }
    { previous = $0 }
    END { if (previous ~ /^msgstr\[[0-9]+\] ""$/) print message }')
  [[ -z $empty ]] || fail "$catalog leaves a plural form untranslated in: $empty"
done
exit $status
