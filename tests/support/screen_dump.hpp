// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Whole screens of the model as text, the golden-screen forms that tests
// compare: a difference shows as the rows that differ.

#include <string>

#include "console/screen.hpp"

namespace kavolt::testing {

// The 25 rows, trailing blanks dropped, each ended by a line break.
std::string screenText(const Screen& screen);
// One line per row: for each cell "fb" in hex (foreground, background),
// with a trailing '*' on a row that has blinking cells.
std::string screenAttributes(const Screen& screen);

}  // namespace kavolt::testing
