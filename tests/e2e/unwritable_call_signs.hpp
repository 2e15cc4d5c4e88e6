// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Call signs whose image file can never be written, each with the report
// that ends the run right after the call-sign prompt. The run on a terminal
// and the run from a plan file must refuse them alike, so both take them
// from here.

namespace kavolt::testing {

struct UnwritableCallSign {
  const char* callSign;
  const char* message;  // the report's first words
  const char* why;
};

inline constexpr UnwritableCallSign UnwritableCallSigns[] = {
    {"on4xy/p", "Bad file name", "a portable call kept as on4xy/: the name part .BIN begins with a dot"},
    {"pa/0xx", "Path not found", "a directory PA that does not exist"},
    {"pa.0x", "Bad file name", "the call's dot and the dot of .BIN"},
    {"", "Bad file name", "an empty call sign leaves no name before .BIN"},
};

}  // namespace kavolt::testing
