// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The image read back: the --read table, a plan file that remakes the image,
// the channels as CHIRP CSV, the image as Intel HEX or S-records, and a plan
// from a CHIRP CSV export. Each takes the input's bytes (an image in any of
// the forms command/image_input.hpp reads) and gives what goes to standard
// output and standard error, and the exit status.

#include <optional>
#include <string>
#include <string_view>

#include "command/command_line.hpp"
#include "command/image_input.hpp"
#include "fatal/exit_status.hpp"

namespace kavolt {

struct CommandOutput {
  std::string out;
  std::string errors;  // whole lines, each "kavolt: ..."
  int status = ExitSuccess;
};

// `name` is the input's name in the messages.
// Of a plan file or a CHIRP CSV export (which needs the command's call
// sign), the image it would make.
CommandOutput describeImage(const std::string& name, std::string_view bytes, const CommandLine& command);
// The image an input gives: as command/image_input.hpp reads it, or the one
// a plan file or a CHIRP CSV export would make.
ImageInput imageOfInput(const std::string& name, std::string_view bytes, const CommandLine& command);
// From an image, or from a CHIRP CSV export, told apart by the content.
// The command's call sign replaces the stamp's; a CSV file needs one. Of a
// CSV file every row that cannot be a channel is refused at once, or with
// --skip-unusable skipped with a warning; an import that gives no channel
// at all is refused.
CommandOutput planFromInput(const std::string& name, std::string_view bytes, const CommandLine& command);
// Channel k at location `firstLocation` + k - 1.
CommandOutput csvFromImage(const std::string& name, std::string_view bytes, int firstLocation);
// The image as Intel HEX, or as S-records with the stamp in the header.
CommandOutput hexFromImage(const std::string& name, std::string_view bytes);
CommandOutput srecFromImage(const std::string& name, std::string_view bytes);

}  // namespace kavolt
