// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/screen_dump.hpp"

#include "textnum/text.hpp"

namespace kavolt::testing {

std::string screenText(const Screen& screen) {
  std::string dump;
  for (int row = 1; row <= ScreenRows; ++row) {
    dump += withoutTrailingBlanks(screen.rowText(row));
    dump += '\n';
  }
  return dump;
}

std::string screenAttributes(const Screen& screen) {
  static constexpr char Hex[] = "0123456789ABCDEF";
  std::string dump;
  for (const auto& row : screen.cells) {
    // Blinking is gathered per row, so a blink that moves to another cell of the same row leaves
    // the dump unchanged.
    bool blinking = false;
    for (const Cell& cell : row) {
      // The masks keep both indexes inside Hex: foreground 14 on background 1 gives "E1".
      dump += Hex[cell.attribute.foreground & 15];
      dump += Hex[cell.attribute.background & 7];
      blinking |= cell.attribute.blink;
    }
    if (blinking) dump += '*';
    dump += '\n';
  }
  return dump;
}

}  // namespace kavolt::testing
