// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The image read back: the --read table, a plan file that remakes the image,
// the channels as CHIRP CSV, the image as Intel HEX or S-records, and a plan
// from a CHIRP CSV export. Each takes the input with its kind decided
// (command/input.hpp), and gives what goes to standard output and
// standard error, and the exit status. The notes are about the input; the
// caller, which knows its name, says so (aboutFile).

#include <string>

#include "command/command_line.hpp"
#include "command/command_output.hpp"
#include "command/input.hpp"

namespace kavolt {

// The table of an image's call sign, checksums and channels; of a plan file
// or a CHIRP CSV export (which needs the command's call sign), of the image
// it would make.
CommandOutput describeImage(const Input& input, const CommandLine& command);
// From an image, or from a CHIRP CSV export (command/csv_plan.hpp). The
// command's call sign replaces the stamp's (command/stamp_rules.hpp).
CommandOutput planFromInput(const Input& input, const CommandLine& command);
// Channel k at location `firstLocation` + k - 1.
CommandOutput csvFromImage(const Input& input, int firstLocation);
// The image as Intel HEX, or as S-records with the stamp in the header.
CommandOutput hexFromImage(const Input& input);
CommandOutput srecFromImage(const Input& input);

}  // namespace kavolt
