#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Lints a manual page with mandoc and groff; any warning fails.
#   scripts/lint-man-page.sh doc/kavolt.1
set -euo pipefail
page=$1
mandoc -T lint -W warning "$page"
warnings=$(groff -man -ww -z "$page" 2>&1)
if [ -n "$warnings" ]; then
  echo "$warnings" >&2
  exit 1
fi
