#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# A CHIRP list read by CHIRP's own CSV reader (Debian's chirp, run without a
# display) and by kavolt --plan: each location taken holds in kavolt's plan
# the frequencies of the memory CHIRP stores there, and is empty where CHIRP
# stores none (a memory of 0 Hz, as this CHIRP keeps a row without a
# frequency, is none, as current CHIRP reads it).
#   tests/chirp/chirp_stores_what_kavolt_takes.sh <kavolt> <list.csv> <first location>
set -euo pipefail
kavolt=$1 list=$2 first=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$kavolt" --plan "$list" --call PA0ABC --first-location "$first" >"$work/plan.txt"
# CHIRP picks its separator from the locale's decimal mark; Debian's CHIRP
# opens files in a mode Python 3.11 no longer has, so its reader is handed
# the file opened here.
LC_ALL=C.UTF-8 DISPLAY= /usr/bin/python3 - "$list" "$work/plan.txt" "$first" <<'PYTHON'
import sys
from chirp.drivers import generic_csv

radio = generic_csv.CSVRadio(None)
radio._blank()
with open(sys.argv[1], newline="") as listed:
    radio._load(listed)
entries = open(sys.argv[2]).read().split("\n")[4:44]
first = int(sys.argv[3])
faults = 0
for channel in range(1, 21):
    tx, rx = entries[2 * channel - 2:2 * channel]
    planned = (round(float(tx) * 1e6), round(float(rx) * 1e6)) if tx and rx else None
    location = first + channel - 1
    memory = radio.memories[location] if location < len(radio.memories) else None
    stored = None
    if memory is not None and not memory.empty and memory.freq != 0:
        stored = ({"": memory.freq, "+": memory.freq + memory.offset, "-": memory.freq - memory.offset,
                   "split": memory.offset}[memory.duplex], memory.freq)
    if stored != planned:
        print("location %d: CHIRP stores %s, kavolt's channel %d has %s" % (location, stored, channel, planned))
        faults += 1
sys.exit(1 if faults else 0)
PYTHON
echo "kavolt takes what CHIRP stores at locations $first to $((first + 19)) of $list"
