// SPDX-License-Identifier: GPL-3.0-or-later
#include "e2e/screen_landmarks.hpp"

#include "textnum/text.hpp"

namespace kavolt::testing {

// Row and cursor row move together, because the cursor waits on the prompt's own row.
Landmark callSignPromptOnRow(int row) {
  Landmark landmark = CallSignScreen;
  landmark.row = row;
  landmark.cursorRow = row;
  return landmark;
}

bool shows(const TerminalSession& session, const Landmark& landmark) {
  // The whole row must match, so a prompt with typed text after it no longer counts.
  if (session.rowText(landmark.row) != landmark.text) return false;
  if (landmark.cursorRow != 0 &&
      (session.cursorRow() != landmark.cursorRow || session.cursorColumn() != landmark.cursorColumn))
    return false;
  // A set false is a demand too: RefusalPage holds only while the cursor is hidden.
  if (landmark.cursorVisible && session.cursorVisible() != *landmark.cursorVisible) return false;
  return !landmark.lastCellBackground || session.cell(25, 80).background == *landmark.lastCellBackground;
}

bool waitForScreen(TerminalSession& session, const Landmark& landmark, WaitTime timeout) {
  return session.waitFor([&] { return shows(session, landmark); }, timeout);
}

// With nothing typed, the joining blank is trimmed too, leaving CallSignPrompt alone.
std::string callSignRowWith(std::string_view typed) {
  return withoutTrailingBlanks(std::string(CallSignPrompt) + " " + std::string(typed));
}

}  // namespace kavolt::testing
