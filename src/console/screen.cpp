// SPDX-License-Identifier: GPL-3.0-or-later
#include "console/screen.hpp"

namespace kavolt {

// `row` runs from 1 to 25: row 25 reads cells[24], and 0 would index outside the array.
std::string Screen::rowText(int row) const {
  std::string text;
  text.reserve(ScreenColumns);
  for (const Cell& cell : cells[row - 1]) text.push_back(static_cast<char>(cell.character));
  return text;
}

}  // namespace kavolt
