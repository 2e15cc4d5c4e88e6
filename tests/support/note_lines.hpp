// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The notes as the program writes them, one line each, to compare with a
// test's expected standard error.

#include <string>

#include "textnum/note.hpp"

namespace kavolt {

inline std::string noteLines(const Notes& notes) {
  std::string lines;
  for (const Note& note : notes) lines += noteLine(note);
  return lines;
}

}  // namespace kavolt
