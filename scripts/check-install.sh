#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs a build tree as make install does (cmake --install, staged under a
# temporary DESTDIR, into a prefix it was not configured for) and checks that
# the program, its manual pages, the user manual and README (compressed),
# the example plan, the drawing, the copyright file, the changelog and the
# Dutch messages land in their usual places; that the installed program
# finds its messages there by itself, and still after the prefix is moved;
# that the installed README's links name files installed beside it; and
# that uninstalling (scripts/uninstall.sh, as make uninstall) leaves no file
# behind.
#   scripts/check-install.sh <build tree>
set -euo pipefail
# A program's output is taken whole before grep -q looks at it: grep stops at
# its first match, and a program still writing then fails on the closed pipe,
# which pipefail would count against the check (or, after a match, for it).
build=$1
scripts=$(dirname "$0")
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
destdir=$scratch/stage
prefix=/opt/kavolt-check
root=$destdir$prefix
DESTDIR=$destdir cmake --install "$build" --prefix "$prefix" > /dev/null
status=0
fail() { echo "check-install: $*" >&2; status=1; }
files=(bin/kavolt share/man/man1/kavolt.1.gz share/man/nl/man1/kavolt.1.gz share/doc/kavolt/manual.md.gz
       share/doc/kavolt/README.md.gz share/doc/kavolt/pa0xxx-plan.txt share/doc/kavolt/wiring.svg
       share/doc/kavolt/copyright share/doc/kavolt/changelog.gz share/locale/nl/LC_MESSAGES/kavolt.mo)
for file in "${files[@]}"; do
  [ -f "$root/$file" ] || fail "no $file in the prefix"
done
# Nothing but those.
installed=$(cd "$root" && find . -type f -printf '%P\n' | sort)
[ "$installed" = "$(printf '%s\n' "${files[@]}" | sort)" ] || fail "the install holds other files: $installed"
"$root/bin/kavolt" --version > /dev/null || fail "the installed program does not run"
# The page as man shows it: its name line from the compressed file.
grep -q '^kavolt \\- ' <<<"$(zcat "$root/share/man/man1/kavolt.1.gz")" || fail "the page has no name line"
# man -L nl finds the Dutch page there.
grep -q "^$root/share/man/nl/man1/kavolt.1.gz$" <<<"$(MANPATH=$root/share/man man -L nl -w kavolt 2>/dev/null)" ||
  fail "man -L nl does not find the Dutch page"
# Each link of the installed README and manual names a file beside it (or a
# place of the page itself, or a web address).
for doc in README.md manual.md; do
  while IFS= read -r target; do
    case $target in '#'* | http://* | https://*) continue ;; esac
    [ -f "$root/share/doc/kavolt/${target%%#*}" ] || fail "the installed $doc links to $target, which is not installed beside it"
  done < <(zcat "$root/share/doc/kavolt/$doc.gz" | grep -o '\](\([^)]*\))' | sed 's/^](\(.*\))$/\1/')
done
# The program speaks Dutch with the installed catalog, found from its own
# place (the prefix is not the one it was built for), wherever the prefix is
# moved to.
speaks_dutch() {
  grep -q '^Gebruik: kavolt' <<<"$(env -u KAVOLT_LOCALEDIR LC_ALL=nl_NL.UTF-8 LANGUAGE= "$1" --help)"
}
if grep -qix 'nl_NL\.utf-\?8' <<<"$(locale -a)"; then
  speaks_dutch "$root/bin/kavolt" || fail "the installed program does not say its --help in Dutch"
  mv "$root" "$scratch/moved"
  speaks_dutch "$scratch/moved/bin/kavolt" || fail "the program of a moved prefix does not say its --help in Dutch"
  mv "$scratch/moved" "$root"
fi
# make uninstall leaves no file, and no folder of kavolt's own.
DESTDIR=$destdir PREFIX=$prefix "$scripts/uninstall.sh" "$build" > /dev/null
left=$(cd "$root" && find . \( -type f -o -type l -o -name '*kavolt*' \) -printf '%P\n')
[ -z "$left" ] || fail "uninstalling leaves $left"
exit $status
