// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Steps of a run in a terminal session that several end-to-end tests share:
// waits for the screens of screen_landmarks.hpp that fail the test with the
// screen shown, the call-sign step, and a fixture that runs the program in
// a directory of its own.

#include <gtest/gtest.h>

#include <string_view>

#include "e2e/screen_landmarks.hpp"
#include "e2e/temporary_directory.hpp"
#include "e2e/terminal_session.hpp"

namespace kavolt::testing {

inline void awaitCursor(TerminalSession& session, int row, int column) {
  ASSERT_TRUE(session.waitFor([&] { return session.cursorRow() == row && session.cursorColumn() == column; }))
      << "cursor at " << session.cursorRow() << "," << session.cursorColumn() << "\n"
      << session.dump();
}

// Waits until the screen shows `landmark`.
inline void awaitScreen(TerminalSession& session, const Landmark& landmark) {
  ASSERT_TRUE(waitForScreen(session, landmark)) << "no " << landmark.screen << " (cursor at " << session.cursorRow()
                                                << "," << session.cursorColumn() << ")\n"
                                                << session.dump();
}

// Waits for the call-sign prompt with the cursor in its place, then types
// the call sign and Enter.
inline void enterCallSign(TerminalSession& session, std::string_view callSign) {
  awaitScreen(session, CallSignScreen);
  session.type(callSign);
  session.type(typed::Enter);
}

// The program has ended as it should: modes back, cursor shown, normal screen.
inline void expectTerminalRestored(TerminalSession& session) {
  EXPECT_TRUE(sameModes(session.modesNow(), session.modesBefore()))
      << "before: " << describeModes(session.modesBefore()) << "\nafter:  " << describeModes(session.modesNow());
  EXPECT_TRUE(session.cursorVisible()) << session.dump();
  EXPECT_FALSE(session.onAlternateScreen());
}

// Sessions of the program in a temporary directory of their own, where it
// writes its image file.
class SessionInDirectory : public ::testing::Test {
 protected:
  SessionOptions options() const {
    SessionOptions o;
    o.workingDirectory = directory.path();
    return o;
  }

  TemporaryDirectory directory;
};

}  // namespace kavolt::testing
