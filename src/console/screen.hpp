// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The screen model: 80 x 25 cells of PC character codes with colour
// attributes, and the cursor. The terminal backend only ever draws this.

#include <array>
#include <cstdint>
#include <string>

namespace kavolt {

inline constexpr int ScreenColumns = 80;
inline constexpr int ScreenRows = 25;
inline constexpr int TextWindowRows = 24;  // line breaks and scrolling act on rows 1 to 24

// The colour numbers of the PC text palette, by the names it gives them:
// foregrounds take all 16, backgrounds 0 to 7.
namespace pc {
inline constexpr std::uint8_t Black = 0;
inline constexpr std::uint8_t Blue = 1;
inline constexpr std::uint8_t Green = 2;
inline constexpr std::uint8_t Cyan = 3;
inline constexpr std::uint8_t Red = 4;
inline constexpr std::uint8_t Magenta = 5;
inline constexpr std::uint8_t Brown = 6;
inline constexpr std::uint8_t LightGrey = 7;
inline constexpr std::uint8_t DarkGrey = 8;
inline constexpr std::uint8_t LightBlue = 9;
inline constexpr std::uint8_t LightGreen = 10;
inline constexpr std::uint8_t LightCyan = 11;
inline constexpr std::uint8_t LightRed = 12;
inline constexpr std::uint8_t LightMagenta = 13;
inline constexpr std::uint8_t Yellow = 14;
inline constexpr std::uint8_t White = 15;
}  // namespace pc

// A cell's colours, light grey on black as the PC starts.
struct Attribute {
  std::uint8_t foreground = pc::LightGrey;
  std::uint8_t background = pc::Black;
  bool blink = false;
  friend bool operator==(const Attribute&, const Attribute&) = default;
};

struct Cell {
  std::uint8_t character = ' ';
  Attribute attribute;
  friend bool operator==(const Cell&, const Cell&) = default;
};

struct Screen {
  std::array<std::array<Cell, ScreenColumns>, ScreenRows> cells{};
  // Column 81 means a line break is owed; the terminal shows the cursor in 80.
  int cursorRow = 1;
  int cursorColumn = 1;
  bool cursorVisible = false;

  Cell& at(int row, int column) { return cells[row - 1][column - 1]; }
  const Cell& at(int row, int column) const { return cells[row - 1][column - 1]; }

  // Where a terminal shows the cursor: column 81 (a line break owed) shows
  // in column 80.
  int shownCursorColumn() const { return cursorColumn > ScreenColumns ? ScreenColumns : cursorColumn; }

  // The 80 character codes of a row, as bytes.
  std::string rowText(int row) const;
};

}  // namespace kavolt
