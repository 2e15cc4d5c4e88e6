# SPDX-License-Identifier: GPL-3.0-or-later
# What the checks of the usage's texts share (check-usage-docs.sh in
# English, check-dutch-docs.sh in Dutch): the readers of the options and
# exit statuses of --help and a manual page, and the comparison that
# reports a difference. Sourced, not run.

# The long options named in a text, each once.
options() { grep -o -- '--[a-z][a-z-]*[a-z]' | sort -u; }
# The numbers in the first column of --help's exit-status part, under its
# heading ("Exit status"). A status is a number or 128+n, the statuses of
# the signals.
help_statuses() { sed -n "/^$1:/,\$p" | grep -oE '^ *[0-9]+(\+n)? ' | tr -d ' ' | sort -u; }
# The same of a manual page as mandoc sets it, under its section's heading
# ("EXIT STATUS").
manual_statuses() { sed -n "/^$1/,/^[A-Z]/p" | grep -oE '^ +[0-9]+(\+n)?( |$)' | tr -d ' ' | sort -u; }
# A manual page set as text.
manual_text() { mandoc -T ascii "$1" | col -b; }

faults=0
# compare WHAT A B: A and B the same, or the difference reported.
compare() {
  if [ "$2" != "$3" ]; then
    echo "$1 differ:" >&2
    diff <(echo "$2") <(echo "$3") >&2 || true
    faults=1
  fi
}
# check_version PROGRAM PAGE WHICH: the page's title line carries the
# version that --version prints.
check_version() {
  local version
  version=$("$1" --version | head -n 1)
  if ! grep -q "^\.TH KAVOLT 1 [^ ]* \"$version\"" "$2"; then
    echo "$3 .TH line does not name \"$version\"" >&2
    faults=1
  fi
}
