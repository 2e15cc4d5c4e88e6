// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// An input file taken as a 2732 image: one of the image kinds (raw binary,
// Intel HEX, S-records), read by its reader; or, for the options that read
// every kind, the image that a plan file or a CHIRP CSV export makes.

#include <optional>
#include <string>
#include <string_view>

#include "command/command_line.hpp"
#include "command/input.hpp"
#include "fatal/exit_status.hpp"
#include "textnum/note.hpp"

namespace kavolt {

struct ImageInput {
  std::optional<std::string> image;  // the 4096 bytes; none when the input gives no image
  Notes notes;                       // why there is none, or the warnings of the read
  int failureStatus = ExitFailure;   // the exit status when there is no image
};

// The image of `input` if it is of an image kind; else why not, as an
// option that takes images only says it. The notes are about the input:
// whoever knows its name says so (aboutFile).
ImageInput readImageInput(const Input& input);

// The image that an input of any kind gives: as readImageInput reads it, or
// the one that a plan file or a CHIRP CSV export makes (with the command's
// call sign and CSV options).
ImageInput imageOfInput(const Input& input, const CommandLine& command);

// Why an input of another kind than an image is none, for an option that
// takes images only: "not a 2732 image: N bytes instead of 4096", and a hint
// for a CSV export.
Note notAnImage(const Input& input);
// "not a 2732 image: N bytes instead of 4096", or of an input of the size of
// one, what it is instead.
std::string notOfTheSize(const Input& input);

}  // namespace kavolt
