#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Lints a manual page with mandoc and groff; any warning fails, and so does
# an option name broken across two lines.
# With --no-hyphenation, a word broken by hyphenation fails too (a page in a
# language that groff has no hyphenation patterns for).
#   scripts/lint-man-page.sh [--no-hyphenation] doc/kavolt.1
set -euo pipefail
hyphenation=yes
if [ "$1" = --no-hyphenation ]; then
  hyphenation=no
  shift
fi
page=$1
mandoc -T lint -W warning "$page"
warnings=$(groff -man -ww -z "$page" 2>&1)
if [ -n "$warnings" ]; then
  echo "$warnings" >&2
  exit 1
fi
# No option name is broken across lines, by hyphenation or at one of its own
# hyphens, at the widths a terminal shows the page in: a line may not end in
# a word that starts as an option (after a bracket or parenthesis) and ends
# in a hyphen, nor in a bracket or parenthesis and a hyphen (a \% inside a
# word, as in \%[ \%\-\-pack ], lets groff break it there). (The page
# marks each option name \% at its start for that.)
for width in 72 80 100; do
  broken=$(groff -man -Tutf8 -rLL=${width}n -P-cbou "$page" 2>/dev/null |
           grep -E '(^|[[( ])-[^ ]*[-‐]$|[[(][-‐]$' || true)
  if [ -n "$broken" ]; then
    echo "$page breaks an option name at $width columns:" >&2
    echo "$broken" >&2
    exit 1
  fi
done
# A word of the text broken at a line end: groff's hyphen after a small
# letter. (A compound's own hyphen before a capital, as in CHIRP-CSV, is not.)
if [ "$hyphenation" = no ]; then
  for width in 72 80 100; do
    broken=$(groff -man -Tutf8 -rLL=${width}n -P-cbou "$page" 2>/dev/null | grep -E '[[:lower:]]‐$' || true)
    if [ -n "$broken" ]; then
      echo "$page hyphenates a word at $width columns:" >&2
      echo "$broken" >&2
      exit 1
    fi
  done
fi
