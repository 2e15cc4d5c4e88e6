// SPDX-License-Identifier: GPL-3.0-or-later
// The key queue, pollKey, timedWait, endProgram and the fatal-error report.

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "support/console_fixture.hpp"

namespace kavolt {
namespace {

using namespace std::chrono_literals;
using KeysAndReports = testing::ConsoleFixture;
using testing::screenText;

// An ordinary key comes back as its one character and Enter as a carriage return. F1 comes as two
// characters, a NUL and then scan code 59. With an empty queue the result is an empty string and
// the terminal's clock does not move.
TEST_F(KeysAndReports, PollKeyReportsEachKeyOnce) {
  EXPECT_EQ(console.pollKey(), "");  // nothing waiting: at once
  EXPECT_EQ(terminal.now(), 0ms);
  terminal.press(keys::function(1));
  terminal.press(keys::Enter);
  terminal.type("a");
  EXPECT_EQ(console.pollKey(), Text({'\0', char(59)}));
  EXPECT_EQ(console.pollKey(), "\r");
  EXPECT_EQ(console.pollKey(), "a");
  EXPECT_EQ(console.pollKey(), "");
}

TEST_F(KeysAndReports, ExtendedKeysCarryTheirScanCodes) {
  const std::pair<Key, int> cases[] = {{keys::Up, 72},   {keys::Down, 80},         {keys::Left, 75},
                                       {keys::Right, 77}, {keys::function(10), 68}, {keys::Delete, 83}};
  for (auto [key, scanCode] : cases) {
    terminal.press(key);
    // The text is built from a character list because a NUL at the front of a plain string literal
    // would end it at once.
    EXPECT_EQ(console.pollKey(), Text({'\0', static_cast<char>(scanCode)}));
  }
}

// pollKey and inputField draw on the same queue: the first takes "x" and the second goes on with
// "y". Four characters are typed, and the field of three keeps "yab".
TEST_F(KeysAndReports, KeysTypedAheadWaitInOrder) {
  terminal.type("xy");
  terminal.typeLine("abc");
  FixedField field(3);
  EXPECT_EQ(console.pollKey(), "x");
  console.inputField("", field);  // y, a, b, c, Enter: overwrite mode types them all
  EXPECT_EQ(fieldToText(field), "yab");
}

TEST_F(KeysAndReports, TimedWaitRunsItsTicksOut) {
  console.timedWait(10);
  // 182 ticks of the PC timer: a little under ten seconds.
  EXPECT_GE(terminal.now(), 9990ms);
  // Ten seconds at 18.2 ticks a second make 182 ticks of about 54.9 ms, some 9996 ms in all, which
  // is why the bounds allow a little less than ten seconds but no more.
  EXPECT_LE(terminal.now(), 10000ms);
}

// The wait only notices the key and does not take it, so pollKey must still find it afterwards.
TEST_F(KeysAndReports, KeyPressEndsTimedWaitAndStaysWaiting) {
  terminal.type("k", 3s);
  console.timedWait(10);
  EXPECT_EQ(terminal.now(), 3s);
  EXPECT_EQ(console.pollKey(), "k");
}

// Five keys are waiting when the wait begins and must not cut it short; only the sixth, arriving
// at 4 s, ends it. All six then come out in the order typed.
TEST_F(KeysAndReports, KeysAlreadyWaitingDoNotEndTimedWait) {
  terminal.type("early");
  terminal.type("l", 4s);
  console.timedWait(10);
  EXPECT_EQ(terminal.now(), 4s);
  for (char c : std::string("earlyl")) EXPECT_EQ(console.pollKey(), Text(1, c));
}

TEST_F(KeysAndReports, TimedWaitOfZeroOrLessWaitsForAKeyOnly) {
  for (std::int32_t seconds : {0, -5}) {
    const auto start = terminal.now();
    // Key times are points on the terminal's clock, not delays, so the start is added: the first
    // round ends at 60 s and the second at 120 s.
    terminal.type("z", start + 60s);
    console.timedWait(seconds);
    EXPECT_EQ(terminal.now(), start + 60s);
    EXPECT_EQ(console.pollKey(), "z");
  }
}

TEST_F(KeysAndReports, EndProgramLeavesTheScreenAndShowsTheCursor) {
  console.setColors(14, 1);
  console.clearScreen();
  console.printText("last words");
  // Taken before the call, so that the last screen presented can be compared with it: ending the
  // program must neither clear nor scroll anything.
  const std::string before = screenText(console.screen());
  try {
    // endProgram leaves by throwing ProgramEnd, which carries the exit status. The FAIL below is
    // reached only if it returns.
    console.endProgram();
    FAIL() << "endProgram returned";
  } catch (const ProgramEnd& end) {
    EXPECT_EQ(end.exitStatus, 0);
  }
  EXPECT_EQ(screenText(terminal.presented()), before);
  EXPECT_TRUE(terminal.presented().cursorVisible);
  // "last words" has ten characters, so the cursor stays in column 11 right behind them.
  EXPECT_EQ(terminal.presented().cursorColumn, 11);
}

TEST_F(KeysAndReports, FatalReportRows) {
  console.moveCursor(3, 1);
  console.printText("work");
  terminal.type("typed ahead");
  // Arrives two seconds in, after the report has begun to wait, and is the key that ends it.
  terminal.type("!", 2s);
  try {
    fatalError(ErrorCode::IllegalFunctionCall);
  } catch (const FatalError& error) {
    EXPECT_EQ(error.location().size(), 9u);
    console.reportFatalError(error);
    // The cursor was still behind "work" on row 3, so the report moves to a fresh row first.
    EXPECT_EQ(row(4), "Illegal function call in module KAVOLT   at address " + error.location());
  }
  EXPECT_EQ(row(5), "");
  EXPECT_EQ(row(6), "Hit any key to return to system");
  EXPECT_EQ(cursor(), std::make_pair(7, 1));
  EXPECT_EQ(terminal.now(), 2s);  // the keys typed ahead did not end the report
  EXPECT_TRUE(terminal.allKeysRead());
  EXPECT_TRUE(terminal.presented().cursorVisible);
}

TEST(FatalErrorLocation, IsFourHexDigitsColonFourHexDigits) {
  try {
    fatalError(ErrorCode::Overflow);
  } catch (const FatalError& error) {
    const std::string location = error.location();
    ASSERT_EQ(location.size(), 9u);
    EXPECT_EQ(location[4], ':');
    // Index 4 is left out because the colon stands there.
    for (std::size_t i : {0, 1, 2, 3, 5, 6, 7, 8})
      EXPECT_NE(std::string("0123456789ABCDEF").find(location[i]), std::string::npos) << location;
    // The half behind the colon, read as hexadecimal, is the line number recorded in where().
    EXPECT_EQ(std::stoi(location.substr(5), nullptr, 16), static_cast<int>(error.where().line));
  }
}

// The program's table of error codes, checked for what a table can get
// wrong rather than copied: a code left out or given twice, a text that two
// failures share (the report would not tell them apart), a status that
// --help and the manual page do not give for a failed run.
TEST(ErrorMessages, TheTableOfCodes) {
  std::set<int> codes;
  std::set<std::string> texts;
  for (const ErrorCodeRow& row : errorCodes()) {
    const int code = static_cast<int>(row.code);
    EXPECT_TRUE(codes.insert(code).second) << code << " has two rows";
    EXPECT_TRUE(texts.insert(row.text).second) << code << ": \"" << row.text << "\" is another code's text too";
    EXPECT_FALSE(std::string(row.text).empty()) << code;
    EXPECT_EQ(std::string(row.text).find_first_not_of(" /-abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ"),
              std::string::npos)
        << code << ": the report's text is plain words";
    EXPECT_EQ(row.exitStatus, ExitFailure) << code << ": a run that ends with the report failed";
  }
  // Every number of the error-code byte: its row's text, or none.
  for (int code = 0; code <= 255; ++code) {
    const auto error = static_cast<ErrorCode>(code);
    const bool inTable = codes.contains(code);
    EXPECT_EQ(errorCodeRow(error) != nullptr, inTable) << code;
    EXPECT_EQ(std::string(errorText(error)) == "Unprintable error", !inTable) << code;
    EXPECT_EQ(exitStatusOf(error), ExitFailure) << code;
  }
  EXPECT_EQ(static_cast<int>(ErrorCode::PathFileAccessError), 75);
  EXPECT_EQ(static_cast<int>(ErrorCode::DiskFull), 61);
}

}  // namespace
}  // namespace kavolt
