// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Taking the one text item that a prompted input line holds.

#include <optional>

#include "textnum/text.hpp"

namespace kavolt {

// The item of the line, or std::nullopt when the line must be typed again
// ("Redo from start"): a comma outside double quotes, or anything but blanks
// after a closing double quote.
std::optional<Text> takeInputItem(const Text& line);

}  // namespace kavolt
