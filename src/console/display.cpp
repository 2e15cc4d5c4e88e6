// SPDX-License-Identifier: GPL-3.0-or-later
#include "console/display.hpp"

namespace kavolt {

// Changes to the screen model end in touch(), so an unchanged version means nothing new to draw.
// Text passes through writeCharacter, which may leave the cursor in column 81; the next character
// then goes through lineBreak, and that scrolls when the window is full.
void Display::placeCursor(int row, int column) {
  screen_.cursorRow = row;
  screen_.cursorColumn = column;
  touch();
}

void Display::showCursor(bool visible) {
  if (screen_.cursorVisible == visible) return;
  screen_.cursorVisible = visible;
  touch();
}

void Display::clear() {
  for (auto& row : screen_.cells)
    for (Cell& cell : row) cell = Cell{' ', attribute_};
  placeCursor(1, 1);
}

void Display::writeCharacter(std::uint8_t character) {
  if (screen_.cursorColumn > ScreenColumns) lineBreak();
  screen_.at(screen_.cursorRow, screen_.cursorColumn) = Cell{character, attribute_};
  ++screen_.cursorColumn;
  touch();
}

void Display::writeCharacters(std::string_view text) {
  for (char c : text) writeCharacter(static_cast<std::uint8_t>(c));
}

void Display::lineBreak() {
  screen_.cursorColumn = 1;
  // From row 25 the cursor drops to row 24 and the window scrolls, so text continues on a blank
  // row 24.
  if (screen_.cursorRow == ScreenRows) screen_.cursorRow = TextWindowRows;
  if (screen_.cursorRow == TextWindowRows)
    scrollTextWindow();
  else
    ++screen_.cursorRow;
  touch();
}

void Display::fitItem(std::size_t length) {
  // At column 75 six cells are left (81 - 75), so 7 characters break first; at column 81 none are.
  const auto columnsLeft = static_cast<std::size_t>(ScreenColumns + 1 - screen_.cursorColumn);
  if (length > columnsLeft && screen_.cursorColumn != 1) lineBreak();
}

void Display::setCell(int row, int column, std::uint8_t character) {
  screen_.at(row, column) = Cell{character, attribute_};
  touch();
}

void Display::putCell(int row, int column, const Cell& cell) {
  screen_.at(row, column) = cell;
  touch();
}

void Display::scrollTextWindow() {
  // Top down, so that each row is copied up before the next one overwrites it.
  for (int row = 1; row < TextWindowRows; ++row) screen_.cells[row - 1] = screen_.cells[row];
  for (Cell& cell : screen_.cells[TextWindowRows - 1]) cell = Cell{' ', attribute_};
  touch();
}

}  // namespace kavolt
