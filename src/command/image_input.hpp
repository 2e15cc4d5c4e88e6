// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// An input file taken as a 2732 image, in whichever form a programmer saved
// it: raw binary, Intel HEX or S-records, told apart by the content.

#include <optional>
#include <string>
#include <string_view>

namespace kavolt {

struct ImageInput {
  std::optional<std::string> image;  // the 4096 bytes; none when the input gives no image
  std::string messages;              // whole lines "kavolt: ...": why there is none, or its warnings
  int failureStatus = 1;             // the exit status when there is no image
};

// Whether `bytes` can be read as an image at all: 4096 bytes, or text that
// starts as Intel HEX or S-records do.
bool looksLikeImage(std::string_view bytes);
// Why an input of another size is no raw image: "not a 2732 image: N bytes
// instead of 4096", and a hint for a CSV export.
std::string notAnImage(std::string_view bytes);

// `name` is the input's name in the messages.
ImageInput readImageInput(const std::string& name, std::string_view bytes);

// "kavolt: NAME: text" and a line end.
std::string inputMessage(const std::string& name, const std::string& text);

}  // namespace kavolt
