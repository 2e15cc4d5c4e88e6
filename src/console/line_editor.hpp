// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The line editor of prompted input. The line is drawn from the cursor on
// and runs on into the next rows past column 80, scrolling the text window
// when it grows past row 24.

#include <cstddef>
#include <vector>

#include "console/display.hpp"
#include "console/keyboard.hpp"
#include "console/terminal.hpp"
#include "textnum/text.hpp"

namespace kavolt {

inline constexpr std::size_t MaxInputLength = 255;

class LineEditor {
 public:
  LineEditor(Display& display, Keyboard& keyboard, Terminal& terminal);

  // Edits until Enter and returns the line; the cursor is then hidden at the
  // editing position. Ctrl+C writes "*Break*" after the line and throws
  // BreakRequested.
  Text edit();

 private:
  // One key; false once it was Enter.
  bool handle(Key key);
  void type(std::uint8_t character);
  void typeBlanksToTabStop();
  void redraw();
  void placeCursorAtPosition();
  // Screen row and column of the cell that holds line character `index`.
  int rowOf(std::size_t index);
  int columnOf(std::size_t index) const;
  void refuse();
  [[noreturn]] void abandon();

  Display& display_;
  Keyboard& keyboard_;
  Terminal& terminal_;

  // All of the editor's state:
  Text line_;                  // the characters typed so far, at most 255
  std::size_t position_ = 0;   // editing position: 0 is before the first character
  bool insertMode_ = false;    // off at the start of every input
  std::size_t shown_ = 0;      // cells the line covered at the last redraw
  int startColumn_;            // column of the line's first character
  // The screen row of each 80-column stretch of the line: stretch 0 begins
  // at startColumn_. A row scrolled off the top becomes 0.
  std::vector<int> rows_;
};

}  // namespace kavolt
