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
  // What standard error says before the report, where its old words do not
  // tell why: the call sign cut to its field, then which character makes no
  // file name (none: nothing).
  const char* cut;
  const char* told;
  const char* why;
};

inline constexpr UnwritableCallSign UnwritableCallSigns[] = {
    {"on4xy/p", "Bad file name", "the call sign \"on4xy/p\" is cut to its first 6 characters, \"ON4XY/\"",
     "the call sign \"on4xy/\" gives the file name \"ON4XY/.BIN\": the \"/\" in it separates directories, and "
     "leaves the file name \".BIN\", which begins with a dot",
     "a portable call kept as on4xy/: the name part .BIN begins with a dot"},
    {"pa/0xx", "Path not found", nullptr, nullptr, "a directory PA that does not exist"},
    {"pa.0x", "Bad file name", nullptr,
     "the call sign \"pa.0x\" gives the file name \"PA.0X.BIN\": \"PA.0X.BIN\" has two dots, and a file name has one",
     "the call's dot and the dot of .BIN"},
    {"", "Bad file name", nullptr,
     "an empty call sign gives the file name \".BIN\", which begins with a dot: a file name has its name before the "
     "dot",
     "an empty call sign leaves no name before .BIN"},
    {"pa*0x", "Bad file name", nullptr,
     "the call sign \"pa*0x\" gives the file name \"PA*0X.BIN\": it holds \"*\", which no file name may hold",
     "a wildcard"},
};

}  // namespace kavolt::testing
