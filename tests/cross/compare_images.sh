#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Makes the image of one plan file with the program built for this machine
# and with another build (given as a command, e.g. under an emulator), in
# plain mode, and fails unless both images are the same to the byte.
set -euo pipefail
native=$1 plan=$2
shift 2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/native" "$work/other"
(cd "$work/native" && "$native" <"$plan" >transcript.txt)
(cd "$work/other" && "$@" <"$plan" >transcript.txt)
image=$(head -n 1 "$plan" | tr a-z A-Z).BIN
for side in native other; do
  size=$(stat -c %s "$work/$side/$image")
  [ "$size" -eq 4096 ] || { echo "$side image is $size bytes"; exit 1; }
done
cmp "$work/native/$image" "$work/other/$image"
cmp "$work/native/transcript.txt" "$work/other/transcript.txt"
echo "same image: $image"
