#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs a build tree into a temporary prefix and checks that the program,
# its manual page, the user manual and README (compressed), the example plan,
# the copyright file and the
# changelog land in their usual places.
#   scripts/check-install.sh <build tree>
set -euo pipefail
build=$1
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
cmake --install "$build" --prefix "$prefix" > /dev/null
status=0
for file in bin/kavolt share/man/man1/kavolt.1.gz share/doc/kavolt/manual.md.gz share/doc/kavolt/README.md.gz \
            share/doc/kavolt/pa0xxx-plan.txt \
            share/doc/kavolt/copyright share/doc/kavolt/changelog.gz; do
  [ -f "$prefix/$file" ] || { echo "check-install: no $file in the prefix" >&2; status=1; }
done
[ -x "$prefix/bin/kavolt" ] && "$prefix/bin/kavolt" --version > /dev/null || status=1
# The page as man shows it: its name line from the compressed file.
zcat "$prefix/share/man/man1/kavolt.1.gz" | grep -q '^kavolt \\- ' || { echo "check-install: the page has no name line" >&2; status=1; }
exit $status
