// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The whole of an input file (an image or a CSV export), read at once.

#include <optional>
#include <string>

namespace kavolt {

// Far more than any image or channel list; a larger input is refused before
// it fills the memory.
inline constexpr std::size_t MaxInputBytes = 16 * 1024 * 1024;

struct InputFile {
  std::optional<std::string> contents;
  std::string error;  // why there are none, e.g. "No such file or directory"
};

// Why an input of more than MaxInputBytes is refused.
std::string tooLargeInputReason();

// `name` "-" is standard input.
InputFile readInputFile(const std::string& name);

}  // namespace kavolt
