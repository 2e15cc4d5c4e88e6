// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Runs the built program with standard input and output that are not
// terminals: input from a file (as `kavolt < plan.txt`) or a pipe, the
// transcript read from a pipe. A run that hangs is killed after a time-out.

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "e2e/terminal_session.hpp"
#include "support/expected_image.hpp"

namespace kavolt::testing {

struct PlainRun {
  ExitStatus status;
  std::string transcript;  // standard output
  std::string errors;      // standard error
  long peakKiB = 0;        // the program's peak resident set, when measured
};

// Zeros: /dev/zero, input without an end; `input` is not used.
enum class InputKind { File, Pipe, Zeros };
enum class Measure { Nothing, PeakMemory };

// Where standard output goes. Read: a pipe the test reads (the transcript).
// ReaderGone: a pipe that `head -1` read its line from and left, before the
// program starts. FullDevice: /dev/full, whose every write fails for want of room.
enum class OutputKind { Read, ReaderGone, FullDevice };

PlainRun runPlain(const std::string& input, const std::filesystem::path& directory, InputKind kind = InputKind::File,
                  Measure measure = Measure::Nothing, OutputKind output = OutputKind::Read);

// A plan file's text: the call sign, three empty lines for the three pages,
// then the 40 entries (transmit 1, receive 1, ... receive 20); entries not
// given are empty lines.
std::string planText(const std::string& callSign, const std::vector<std::string>& entries,
                     const std::string& lineEnd = "\n");

// "" when equal; otherwise the sizes and the first differing offsets, so a
// failure names bytes instead of printing two images.
std::string imageDifferences(const std::string& actual, const std::string& expected);

// All bytes of a file; empty when there is none.
std::string fileContents(const std::filesystem::path& path);

// The 25 rows of each screen that a transcript holds.
std::vector<std::vector<std::string>> transcriptScreens(const std::string& transcript);

}  // namespace kavolt::testing
