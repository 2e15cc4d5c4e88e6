// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Drawing the screen model on the terminal, frame by frame, through
// ncurses' standard screen. A key's echo changes a cell or two: only the
// cells that differ from the frame before go through ncurses again, which
// keeps the time from key to echo short.

#include <array>
#include <optional>

#include "console/ncurses/colour_pairs.hpp"
#include "console/screen.hpp"

namespace kavolt {

// The cells of a row that differ from the same row before, first to last
// (column indexes from 0); nothing when the rows are equal.
struct ChangedCells {
  int first = 0;
  int last = 0;
  friend bool operator==(const ChangedCells&, const ChangedCells&) = default;
};
using ScreenRow = std::array<Cell, ScreenColumns>;
std::optional<ChangedCells> changedCells(const ScreenRow& now, const ScreenRow& before);

class FrameDrawing {
 public:
  // After newterm: takes the colours the terminal has and finds a glyph the
  // locale can show for every PC code.
  FrameDrawing();

  // Whether the window holds the 80 x 25 cells.
  bool fits() const;
  // Brings the terminal up to date with `screen` in one refresh. `full`:
  // after a resize or the notice nothing on the terminal can be trusted, so
  // all of it is blanked (also beyond 80 x 25) and every cell sent again.
  void draw(const Screen& screen, bool full);
  // Instead of the screen: the request for a larger window, with its size now.
  void drawNotice();
  // Shows or hides the terminal's cursor at once.
  void setCursorVisible(bool visible);

 private:
  ColourPairs colours_;
  std::array<wchar_t, 256> glyphs_{};  // what each PC code is drawn as
  Screen drawn_;                       // the model that stdscr holds, if drawnValid_
  bool drawnValid_ = false;
  bool cursorShown_ = true;  // the terminal's cursor, as last set
};

}  // namespace kavolt
