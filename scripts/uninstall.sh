#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Removes from $DESTDIR$PREFIX exactly the files that installing the build
# tree puts there (learnt by installing it into a scratch folder with the
# same prefix, so no record of an earlier install is needed), and the
# folders of kavolt's own (share/doc/kavolt) once they are empty; shared
# folders (bin/, share/man/man1/, ...) stay.
#   PREFIX=/usr/local [DESTDIR=...] scripts/uninstall.sh <build tree>
set -euo pipefail
build=$1
prefix=${PREFIX:-/usr/local}
root=${DESTDIR:-}$prefix
staging=$(mktemp -d)
trap 'rm -rf "$staging"' EXIT
DESTDIR=$staging cmake --install "$build" --prefix "$prefix" > /dev/null
cd "$staging$prefix"
while IFS= read -r -d '' file; do
  if [ -e "$root/$file" ] || [ -L "$root/$file" ]; then
    rm -f "$root/$file"
    echo "-- Removed: $root/$file"
  fi
done < <(find . \( -type f -o -type l \) -printf '%P\0')
while IFS= read -r -d '' folder; do
  rmdir "$root/$folder" 2> /dev/null || true
done < <(find . -depth -type d -name '*kavolt*' -printf '%P\0')
