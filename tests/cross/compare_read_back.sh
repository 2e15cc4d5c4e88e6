#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Reads one image back with the program built for this machine and with
# another build (given as a command, e.g. under an emulator), and fails
# unless both say and write the same to the byte: the --read table with its
# checksum and CRC-32, the plan, the CHIRP CSV, Intel HEX and S-records that
# the image gives, the HEX and S-records and CSV read back in again, and a
# CHIRP export made into a plan. Every exit status must agree as well, and
# each step must succeed.
# Usage: compare_read_back.sh NATIVE PLAN CSV CALL OTHER...
set -euo pipefail
native=$1 plan=$(realpath "$2") csv=$3 call=$4
shift 4
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The image, made by this machine's build from the plan in plain mode.
mkdir "$work/made"
(cd "$work/made" && "$native" <"$plan" >/dev/null 2>&1)
image="$work/made/$(head -n 1 "$plan" | tr a-z A-Z).BIN"
cp "$csv" "$work/export.csv"

# Each step writes NAME.out, NAME.err and NAME.status in the side's folder;
# the steps that read files back read the native side's, so that a reader
# is compared on the same bytes.
run_side() {
  local side=$1
  shift
  local dir="$work/$side"
  mkdir "$dir"
  step() {
    local name=$1
    shift
    set +e
    (cd "$dir" && "$@" >"$name.out" 2>"$name.err")
    echo $? >"$dir/$name.status"
    set -e
  }
  step read "$@" --read "$image"
  step plan "$@" --plan "$image"
  step csv "$@" --csv "$image"
  step hex "$@" --hex "$image"
  step srec "$@" --srec "$image"
  step read_hex "$@" --read "$work/native/hex.out"
  step read_srec "$@" --read "$work/native/srec.out"
  step compare_hex "$@" --compare "$image" "$work/native/hex.out"
  step compare_srec "$@" --compare "$work/native/srec.out" "$image"
  step plan_of_own_csv "$@" --plan "$work/native/csv.out" --call "$call"
  step compare_own_csv "$@" --compare "$image" "$work/native/csv.out" --call "$call"
  step plan_of_export "$@" --plan "$work/export.csv" --call "$call"
  step read_export "$@" --read "$work/export.csv" --call "$call"
}

run_side native "$native"
run_side other "$@"

status=0
for file in "$work"/native/*; do
  name=$(basename "$file")
  if ! cmp -s "$file" "$work/other/$name"; then
    echo "differs: $name"
    diff "$file" "$work/other/$name" | head -n 6 || true
    status=1
  fi
done
# Every step reads a sound file, so each one succeeds (--compare: the same).
for file in "$work"/native/*.status; do
  [ "$(cat "$file")" -eq 0 ] || { echo "native $(basename "$file" .status) exited $(cat "$file")"; status=1; }
done
[ "$status" -eq 0 ] && echo "same read-back of $(basename "$image") ($(ls "$work/native" | wc -l) files)"
exit "$status"
