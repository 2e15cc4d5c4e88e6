// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Writing to the screen model (screen.hpp) by the console's rules: characters
// with the owed line break in column 81, line breaks that scroll the text
// window (rows 1 to 24), the fit test, clearing. Row 25 never scrolls. It
// counts its changes, so that an unchanged screen is not drawn again.

#include <cstdint>
#include <string_view>

#include "console/screen.hpp"
#include "textnum/text.hpp"

namespace kavolt {

class Display {
 public:
  const Screen& screen() const { return screen_; }
  // Changes whenever the screen does; lets the keyboard skip redundant draws.
  std::uint64_t version() const { return version_; }

  Attribute attribute() const { return attribute_; }
  void setAttribute(Attribute attribute) { attribute_ = attribute; }

  int cursorRow() const { return screen_.cursorRow; }
  int cursorColumn() const { return screen_.cursorColumn; }
  void placeCursor(int row, int column);
  void showCursor(bool visible);

  // Blank every cell in the current attribute; cursor to row 1, column 1.
  void clear();
  // Write one character at the cursor: pays an owed line break first.
  void writeCharacter(std::uint8_t character);
  void writeCharacters(std::string_view text);
  // Cursor to column 1 of the next row, scrolling the text window on row 24.
  void lineBreak();
  // A line break first when `length` characters do not fit the rest of the
  // row and the cursor is not in column 1 (once per item).
  void fitItem(std::size_t length);
  // Put a character into a cell without moving the cursor.
  void setCell(int row, int column, std::uint8_t character);
  // Put a whole cell, with its own attribute, without moving the cursor.
  void putCell(int row, int column, const Cell& cell);
  // Rows 2 to 24 up one; row 24 blank in the current attribute.
  void scrollTextWindow();

 private:
  void touch() { ++version_; }

  Screen screen_;
  Attribute attribute_;  // 7 on 0 at start
  std::uint64_t version_ = 0;
};

}  // namespace kavolt
