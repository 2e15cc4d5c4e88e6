#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs a build tree into a temporary prefix and checks that the program,
# its manual page, the user manual and README (compressed), the example plan,
# the copyright file, the changelog and the Dutch messages land in their
# usual places, and that the installed program finds its messages there.
#   scripts/check-install.sh <build tree>
set -euo pipefail
# A program's output is taken whole before grep -q looks at it: grep stops at
# its first match, and a program still writing then fails on the closed pipe,
# which pipefail would count against the check (or, after a match, for it).
build=$1
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
cmake --install "$build" --prefix "$prefix" > /dev/null
status=0
for file in bin/kavolt share/man/man1/kavolt.1.gz share/man/nl/man1/kavolt.1.gz share/doc/kavolt/manual.md.gz share/doc/kavolt/README.md.gz \
            share/doc/kavolt/pa0xxx-plan.txt share/doc/kavolt/wiring.svg \
            share/doc/kavolt/copyright share/doc/kavolt/changelog.gz share/locale/nl/LC_MESSAGES/kavolt.mo; do
  [ -f "$prefix/$file" ] || { echo "check-install: no $file in the prefix" >&2; status=1; }
done
[ -x "$prefix/bin/kavolt" ] && "$prefix/bin/kavolt" --version > /dev/null || status=1
# The page as man shows it: its name line from the compressed file.
grep -q '^kavolt \\- ' <<<"$(zcat "$prefix/share/man/man1/kavolt.1.gz")" || { echo "check-install: the page has no name line" >&2; status=1; }
# man -L nl finds the Dutch page there.
grep -q "^$prefix/share/man/nl/man1/kavolt.1.gz$" <<<"$(MANPATH=$prefix/share/man man -L nl -w kavolt 2>/dev/null)" ||
  { echo "check-install: man -L nl does not find the Dutch page" >&2; status=1; }
# The program speaks Dutch with the installed catalog (the prefix is not the
# one it was built for, so it is told where the catalog is).
if grep -qix 'nl_NL\.utf-\?8' <<<"$(locale -a)"; then
  grep -q '^Gebruik: kavolt' <<<"$(KAVOLT_LOCALEDIR=$prefix/share/locale LC_ALL=nl_NL.UTF-8 LANGUAGE= "$prefix/bin/kavolt" --help)" ||
    { echo "check-install: the installed program does not say its --help in Dutch" >&2; status=1; }
fi
exit $status
