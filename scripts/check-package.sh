#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Checks the Debian package that `make deb` built in <build>: lintian finds no
# error and no warning in it; unpacked into a temporary directory, its
# program must be stripped and hardened as Debian builds (stack protector,
# fortified functions, relro, bind now), run from there (its libraries
# found), tell the package's version and make the example plan's image; its
# manual page, user manual, README, example, copyright file and changelog
# must be in it,
# and its library dependencies must have been computed.
#   scripts/check-package.sh build-deb
set -euo pipefail
# A program's output is taken whole before grep -q looks at it: grep stops at
# its first match, and a program still writing then fails on the closed pipe,
# which pipefail would count against the check (or, after a match, for it).
build=$1

version=$(sed -n 's/^project(kavolt VERSION \([0-9.]*\).*/\1/p' "$(dirname "$0")/../CMakeLists.txt")
deb=$build/kavolt_${version}_$(dpkg --print-architecture).deb
fail() { echo "check-package: $*" >&2; exit 1; }
[ -f "$deb" ] || fail "no package $deb"

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
dpkg-deb -x "$deb" "$scratch/root"
root=$scratch/root

[ "$(dpkg-deb -f "$deb" Version)" = "$version" ] || fail "the control file's version is not $version"
lintian --fail-on error,warning "$deb" || fail "lintian finds errors or warnings in $deb"
depends=$(dpkg-deb -f "$deb" Depends)
# dpkg-shlibdeps writes versioned dependencies for the C library and curses.
grep -Eq 'libc6 \(>= [0-9.]+\)' <<<"$depends" || fail "no computed libc6 dependency: $depends"
grep -Eq 'libncursesw6|libtinfo6' <<<"$depends" || fail "no computed curses dependency: $depends"

program=$root/usr/bin/kavolt
[ -x "$program" ] || fail "no usr/bin/kavolt"
grep -q '\.symtab' <<<"$(readelf -S -W "$program")" && fail "usr/bin/kavolt is not stripped"
grep -q GNU_RELRO <<<"$(readelf -l -W "$program")" || fail "usr/bin/kavolt has no relro segment"
grep -Eq 'BIND_NOW|FLAGS.*\bNOW\b' <<<"$(readelf -d -W "$program")" || fail "usr/bin/kavolt is not linked with -z now"
imports=$(readelf --dyn-syms -W "$program")
grep -q __stack_chk_fail <<<"$imports" || fail "usr/bin/kavolt is built without the stack protector"
grep -Eq '__[a-z]+_chk\b' <<<"$imports" || fail "usr/bin/kavolt calls no fortified function (-D_FORTIFY_SOURCE)"
# Debian's own judge of the same and of PIE. Its control-flow line looks for
# the IBT and SHSTK mark of the whole linked program, which the linker drops
# because this Debian release's C start files (Scrt1.o, crti.o, crtn.o) do not
# carry it (its own /usr/bin/ls fails that line too); so that line is
# skipped there, and the program's own code is checked for it here instead.
hardening-check --nocfprotection "$program" || fail "hardening-check finds usr/bin/kavolt not hardened"
code=$(objdump -d --no-show-raw-insn "$program")
# Stack clash protection: a frame of a page or more is probed page by page.
grep -qE 'orq +\$0x0,\(%rsp\)' <<<"$(grep -A1 -E 'sub +\$0x1000,%rsp' <<<"$code")" ||
  fail "usr/bin/kavolt is built without -fstack-clash-protection"
if [ "$(dpkg --print-architecture)" = amd64 ]; then
  # -fcf-protection: functions start with an ENDBR64 landing pad.
  [ "$(grep -c endbr64 <<<"$code")" -gt 100 ] || fail "usr/bin/kavolt is built without -fcf-protection"
fi
[ "$("$program" --version | head -n 1)" = "kavolt $version" ] || fail "--version does not say kavolt $version"

page=$root/usr/share/man/man1/kavolt.1.gz
[ -f "$page" ] || fail "no manual page usr/share/man/man1/kavolt.1.gz"
zcat "$page" | mandoc -T lint -W warning || fail "the packed manual page has warnings"
dutch_page=$root/usr/share/man/nl/man1/kavolt.1.gz
[ -f "$dutch_page" ] || fail "no Dutch manual page usr/share/man/nl/man1/kavolt.1.gz"
zcat "$dutch_page" | mandoc -T lint -W warning || fail "the packed Dutch manual page has warnings"
catalog=$root/usr/share/locale/nl/LC_MESSAGES/kavolt.mo
[ -f "$catalog" ] || fail "no Dutch messages usr/share/locale/nl/LC_MESSAGES/kavolt.mo"
# The packaged program looks for its catalog where the package puts it, and
# finds it from its own place, wherever the package was unpacked (here
# usr/share/locale beside the unpacked usr/bin), and speaks Dutch with it.
grep -qa /usr/share/locale "$program" || fail "usr/bin/kavolt does not look for its messages in /usr/share/locale"
if grep -qix 'nl_NL\.utf-\?8' <<<"$(locale -a)"; then
  grep -q '^Gebruik: kavolt' <<<"$(env -u KAVOLT_LOCALEDIR LC_ALL=nl_NL.UTF-8 LANGUAGE= "$program" --help)" ||
    fail "usr/bin/kavolt does not say its --help in Dutch with the packaged catalog"
fi
grep -q "^$root/usr/share/man/nl/man1/kavolt.1.gz$" <<<"$(MANPATH=$root/usr/share/man man -L nl -w kavolt 2>/dev/null)" ||
  fail "man -L nl does not find the packaged Dutch page"
for doc in manual.md.gz README.md.gz pa0xxx-plan.txt wiring.svg copyright changelog.gz; do
  [ -f "$root/usr/share/doc/kavolt/$doc" ] || fail "no usr/share/doc/kavolt/$doc"
done

changelog_version=$(zcat "$root/usr/share/doc/kavolt/changelog.gz" | sed -n '1s/^kavolt (\([^)]*\)).*/\1/p')
[ "$changelog_version" = "$version" ] || fail "the changelog's latest entry is $changelog_version, not $version"

# The example plan in plain mode, in a directory of its own.
mkdir "$scratch/run"
(cd "$scratch/run" && "$program" < "$root/usr/share/doc/kavolt/pa0xxx-plan.txt" > transcript.txt) ||
  fail "the plan run failed"
image=$scratch/run/PA0XXX.BIN
[ "$(stat -c %s "$image")" = 4096 ] || fail "the image is not 4096 bytes"
byte() { od -A n -t u1 -j "$1" -N 1 "$image" | tr -d ' '; }
[ "$(byte 1152)" = 56 ] || fail "channel 1 transmit is not 56"
[ "$(byte 128)" = 132 ] || fail "channel 1 receive is not 132"
[ "$(byte 64)" = 9 ] || fail "channel 2 receive is not 9"
[ "$(byte 0)" = 255 ] || fail "offset 0 is not 255"
[ "$(dd if="$image" bs=1 skip=4089 count=6 status=none)" = PA0XXX ] || fail "the stamp is not PA0XXX"
grep -q '^     1   56  145.0000 MHz  132  145.6000 MHz  -0.6000 MHz$' <<<"$("$program" --read "$image")" ||
  fail "--read of the image does not show channel 1"
echo "check-package: $deb is fine"
