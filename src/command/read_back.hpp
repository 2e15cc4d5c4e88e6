// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The image read back: the --read table, a plan file that remakes the image,
// the channels as CHIRP CSV, the image as Intel HEX or S-records, and a plan
// from a CHIRP CSV export. Each takes the input's bytes, whose kind it asks
// command/input_kind.hpp, and gives what goes to standard output and
// standard error, and the exit status. The notes are about the input; the
// caller, which knows its name, says so (aboutFile).

#include <string>
#include <string_view>

#include "command/command_line.hpp"
#include "command/command_output.hpp"

namespace kavolt {

// The table of an image's call sign, checksums and channels; of a plan file
// or a CHIRP CSV export (which needs the command's call sign), of the image
// it would make.
CommandOutput describeImage(std::string_view bytes, const CommandLine& command);
// From an image, or from a CHIRP CSV export (command/csv_plan.hpp). The
// command's call sign replaces the stamp's (command/stamp_rules.hpp).
CommandOutput planFromInput(std::string_view bytes, const CommandLine& command);
// Channel k at location `firstLocation` + k - 1.
CommandOutput csvFromImage(std::string_view bytes, int firstLocation);
// The image as Intel HEX, or as S-records with the stamp in the header.
CommandOutput hexFromImage(std::string_view bytes);
CommandOutput srecFromImage(std::string_view bytes);

}  // namespace kavolt
