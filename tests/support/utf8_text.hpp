// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A glyph appended to a text in UTF-8, as a terminal's screen reads back.

#include <string>

#include "console/cp437.hpp"

namespace kavolt {

inline void appendUtf8(std::string& out, char32_t glyph) {
  char bytes[MaxUtf8Length];
  out.append(bytes, encodeUtf8(glyph, bytes));
}

}  // namespace kavolt
