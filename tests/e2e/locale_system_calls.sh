#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Setting up the user's locale costs the program few system calls: counted
# by strace over `kavolt --version`, a run in C.UTF-8 (a locale of files,
# one for each category loaded) makes at most a third more than one in the
# C locale, which loads nothing. A whole locale (every category's file)
# would take well over that. A ratio of counts, not a time.
#   tests/e2e/locale_system_calls.sh <kavolt>
set -euo pipefail
program=$1
grep -qix 'c\.utf-\?8' <<<"$(locale -a)" || { echo "no C.UTF-8 locale"; exit 77; }
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
# The calls of strace -c's last line: "100.00 <seconds> <usecs/call> <calls> [<errors>] total".
calls() {
  env -u LANGUAGE -u KAVOLT_LOCALEDIR LC_ALL="$1" strace -c -f -o "$scratch/$1" "$program" --version > /dev/null
  awk '$NF == "total" { print $4 }' "$scratch/$1"
}
c=$(calls C)
utf8=$(calls C.UTF-8)
echo "system calls of kavolt --version: $c in C, $utf8 in C.UTF-8"
[ $((utf8 * 3)) -le $((c * 4)) ] || { echo "C.UTF-8 costs more than a third over C" >&2; exit 1; }
