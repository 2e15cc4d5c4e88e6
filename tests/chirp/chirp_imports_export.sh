#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# CHIRP's own CSV reader (Debian's chirp, run without a display) imports what
# kavolt --csv writes: no row refused, and each memory with the receive and
# transmit frequencies of the plan that kavolt --plan reads from the image.
# Debian's CHIRP opens files in a mode Python 3.11 no longer has, so its
# reader is handed the file opened here; it predates CHIRP's check of the
# Power column, which the unit tests hold to CHIRP's rules instead.
#   tests/chirp/chirp_imports_export.sh <kavolt> <plan file>
set -euo pipefail
kavolt=$1 plan=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
"$kavolt" <"$plan" >/dev/null 2>&1
image=$(head -n 1 "$plan" | tr a-z A-Z).BIN
"$kavolt" --csv "$image" >export.csv
"$kavolt" --plan "$image" >plan.txt
# CHIRP picks its separator from the locale's decimal mark.
LC_ALL=C.UTF-8 DISPLAY= /usr/bin/python3 - export.csv plan.txt <<'PYTHON'
import sys
from chirp.drivers import generic_csv

radio = generic_csv.CSVRadio(None)
radio._blank()
with open(sys.argv[1], newline="") as export:
    radio._load(export)
if radio.errors:
    sys.exit("CHIRP refused rows: %s" % radio.errors)

entries = open(sys.argv[2]).read().split("\n")[4:44]
faults = 0
for channel in range(1, 21):
    tx, rx = (round(float(entry) * 1e6) for entry in entries[2 * channel - 2:2 * channel])
    memory = radio.get_memory(channel)
    shifted = {"": memory.freq, "+": memory.freq + memory.offset, "-": memory.freq - memory.offset,
               "split": memory.offset}[memory.duplex]
    if memory.empty or memory.freq != rx or shifted != tx:
        print("channel %d: CHIRP reads %s, the plan has %d / %d" % (channel, memory, tx, rx))
        faults += 1
sys.exit(1 if faults else 0)
PYTHON
echo "CHIRP imports all 20 channels of $image"
