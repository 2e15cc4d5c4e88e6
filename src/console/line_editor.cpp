// SPDX-License-Identifier: GPL-3.0-or-later
#include "console/line_editor.hpp"

#include <algorithm>

#include "fatal/fatal_error.hpp"

namespace kavolt {

LineEditor::LineEditor(Display& display, Keyboard& keyboard, Terminal& terminal)
    : display_(display), keyboard_(keyboard), terminal_(terminal), startColumn_(display.cursorColumn()) {
  rows_.push_back(display.cursorRow());
}

Text LineEditor::edit() {
  for (;;) {
    placeCursorAtPosition();
    display_.showCursor(true);
    const Key key = keyboard_.take();
    display_.showCursor(false);
    if (!handle(key)) break;
    redraw();
  }
  placeCursorAtPosition();
  return line_;
}

bool LineEditor::handle(Key key) {
  if (key.isExtended()) {
    switch (key.scanCode) {
      case keys::Left.scanCode: position_ -= position_ > 0; break;
      case keys::Right.scanCode:
        if (position_ < line_.size()) ++position_;
        else type(' ');  // Right at the end of the line types a blank
        break;
      case keys::Home.scanCode: position_ = 0; break;
      case keys::End.scanCode: position_ = line_.size(); break;
      case keys::Delete.scanCode:
        if (position_ < line_.size()) line_.erase(position_, 1);
        break;
      case keys::CtrlEnd.scanCode: line_.erase(position_); break;
      case keys::Insert.scanCode: insertMode_ = !insertMode_; break;
      default: refuse(); break;  // Up, Down, function keys: no effect on the line
    }
    return true;
  }
  switch (key.character) {
    case keys::Enter.character: return false;
    case keys::CtrlC.character: abandon();
    case keys::Backspace.character:
      if (position_ > 0) line_.erase(--position_, 1);
      else if (!line_.empty()) line_.erase(0, 1);  // at the start it deletes the character at it
      break;
    case keys::Escape.character:
      line_.clear();
      position_ = 0;
      break;
    case keys::Tab.character: typeBlanksToTabStop(); break;
    default:
      if (key.character < 32 || key.character == 127) refuse();
      else type(key.character);
      break;
  }
  return true;
}

void LineEditor::type(std::uint8_t character) {
  const bool replaces = !insertMode_ && position_ < line_.size();
  // Overwriting keeps the length, so it still works in a line of 255 characters.
  if (!replaces && line_.size() >= MaxInputLength) return refuse();
  if (replaces) line_[position_] = static_cast<char>(character);
  else line_.insert(position_, 1, static_cast<char>(character));
  ++position_;
}

// Tab stops count from the line's start, not from the screen's edge: from position 5, three blanks
// lead to 8.
void LineEditor::typeBlanksToTabStop() {
  do {
    const std::size_t before = position_;
    type(' ');
    if (position_ == before) return;  // refused at the length limit
  } while (position_ % 8 != 0);
}

void LineEditor::refuse() { terminal_.ringBell(); }

int LineEditor::columnOf(std::size_t index) const {
  return static_cast<int>((static_cast<std::size_t>(startColumn_ - 1) + index) % ScreenColumns) + 1;
}

int LineEditor::rowOf(std::size_t index) {
  // With start column 71, index 9 is column 80 of stretch 0 and index 10 is column 1 of stretch 1.
  // A start column of 81 puts even index 0 in stretch 1.
  const std::size_t stretch = (static_cast<std::size_t>(startColumn_ - 1) + index) / ScreenColumns;
  while (rows_.size() <= stretch) {
    // A new stretch goes where a line break from the last one leads; on
    // the bottom row of the text window that scrolls the rows above up.
    int row = rows_.back();
    if (row == ScreenRows) row = TextWindowRows;
    if (row == TextWindowRows) {
      display_.scrollTextWindow();
      // Rows already noted move up with their text; 0 stays 0, and row 25 does not scroll.
      for (int& r : rows_)
        if (r <= TextWindowRows) r = std::max(r - 1, 0);
    } else {
      ++row;
    }
    rows_.push_back(row);
  }
  return rows_[stretch];
}

void LineEditor::redraw() {
  // Covers the longer of the old and the new line, so that cells freed by a deletion turn blank.
  const std::size_t cells = std::max(line_.size(), shown_);
  for (std::size_t i = 0; i < cells; ++i) {
    const int row = rowOf(i);
    if (row == 0) continue;  // scrolled off the top
    display_.setCell(row, columnOf(i), i < line_.size() ? static_cast<std::uint8_t>(line_[i]) : ' ');
  }
  shown_ = line_.size();
}

void LineEditor::placeCursorAtPosition() {
  const std::size_t offset = static_cast<std::size_t>(startColumn_ - 1) + position_;
  if (position_ > 0 && position_ == line_.size() && offset % ScreenColumns == 0) {
    // Just behind a character in column 80: the line break is owed.
    display_.placeCursor(std::max(rowOf(position_ - 1), 1), ScreenColumns + 1);
    return;
  }
  // Row 0 is no screen row, so a position scrolled off the top puts the cursor in row 1.
  display_.placeCursor(std::max(rowOf(position_), 1), columnOf(position_));
}

void LineEditor::abandon() {
  // Moves behind the last character, so that the break text does not overwrite the line.
  position_ = line_.size();
  placeCursorAtPosition();
  keyboard_.discardWaiting();
  display_.writeCharacters(BreakText);
  throw BreakRequested{};
}

}  // namespace kavolt
