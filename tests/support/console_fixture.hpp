// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A console on a scripted terminal, and short ways to read its screen.

#include <gtest/gtest.h>

#include <string>

#include "console/console.hpp"
#include "support/screen_dump.hpp"
#include "support/scripted_terminal.hpp"
#include "textnum/text.hpp"

namespace kavolt::testing {

class ConsoleFixture : public ::testing::Test {
 protected:
  ScriptedTerminal terminal;
  Console console{terminal};

  // A row's characters with trailing blanks dropped.
  std::string row(int number) const { return withoutTrailingBlanks(console.screen().rowText(number)); }
  // All 80 characters of a row, for text whose trailing blanks count.
  std::string wholeRow(int number) const { return console.screen().rowText(number); }
  // `length` characters of a row from `column` on.
  std::string cells(int rowNumber, int column, int length) const {
    return console.screen().rowText(rowNumber).substr(static_cast<std::size_t>(column - 1),
                                                      static_cast<std::size_t>(length));
  }
  std::pair<int, int> cursor() const { return {console.screen().cursorRow, console.screen().cursorColumn}; }
  Attribute attributeAt(int rowNumber, int column) const { return console.screen().at(rowNumber, column).attribute; }
};

// The code of a fatal failure that `action` raises; fails the test if none.
template <typename Action>
ErrorCode fatalCodeOf(Action&& action) {
  try {
    action();
  } catch (const FatalError& error) {
    return error.code();
  }
  ADD_FAILURE() << "no fatal error";
  return ErrorCode{};
}

}  // namespace kavolt::testing
