#!/usr/bin/env bash
# Checks the Debian package that `make deb` built in <build>: unpacked into a
# temporary directory, its program must run from there (its libraries found),
# tell the package's version and make the example plan's image; its manual
# page, README and example must be in it, and its library dependencies must
# have been computed.
#   scripts/check-package.sh build
set -euo pipefail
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
depends=$(dpkg-deb -f "$deb" Depends)
# dpkg-shlibdeps writes versioned dependencies for the C library and curses.
grep -Eq 'libc6 \(>= [0-9.]+\)' <<<"$depends" || fail "no computed libc6 dependency: $depends"
grep -Eq 'libncursesw6|libtinfo6' <<<"$depends" || fail "no computed curses dependency: $depends"

program=$root/usr/bin/kavolt
[ -x "$program" ] || fail "no usr/bin/kavolt"
[ "$("$program" --version)" = "kavolt $version" ] || fail "--version does not say kavolt $version"

page=$root/usr/share/man/man1/kavolt.1.gz
[ -f "$page" ] || fail "no manual page usr/share/man/man1/kavolt.1.gz"
zcat "$page" | mandoc -T lint -W warning || fail "the packed manual page has warnings"
for doc in README.md pa0xxx-plan.txt; do
  [ -f "$root/usr/share/doc/kavolt/$doc" ] || fail "no usr/share/doc/kavolt/$doc"
done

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
"$program" --read "$image" | grep -q '^     1   56  145.0000 MHz  132  145.6000 MHz  -0.6000 MHz$' ||
  fail "--read of the image does not show channel 1"
echo "check-package: $deb is fine"
