// SPDX-License-Identifier: GPL-3.0-or-later
// The key queue, pollKey, timedWait, endProgram and the fatal-error report.

#include <gtest/gtest.h>

#include "support/console_fixture.hpp"

namespace kavolt {
namespace {

using namespace std::chrono_literals;
using KeysAndReports = testing::ConsoleFixture;
using testing::screenText;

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
    EXPECT_EQ(console.pollKey(), Text({'\0', static_cast<char>(scanCode)}));
  }
}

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
  EXPECT_LE(terminal.now(), 10000ms);
}

TEST_F(KeysAndReports, KeyPressEndsTimedWaitAndStaysWaiting) {
  terminal.type("k", 3s);
  console.timedWait(10);
  EXPECT_EQ(terminal.now(), 3s);
  EXPECT_EQ(console.pollKey(), "k");
}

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
  const std::string before = screenText(console.screen());
  try {
    console.endProgram();
    FAIL() << "endProgram returned";
  } catch (const ProgramEnd& end) {
    EXPECT_EQ(end.exitStatus, 0);
  }
  EXPECT_EQ(screenText(terminal.presented()), before);
  EXPECT_TRUE(terminal.presented().cursorVisible);
  EXPECT_EQ(terminal.presented().cursorColumn, 11);
}

TEST_F(KeysAndReports, FatalReportRows) {
  console.moveCursor(3, 1);
  console.printText("work");
  terminal.type("typed ahead");
  terminal.type("!", 2s);
  try {
    fatalError(ErrorCode::IllegalFunctionCall);
  } catch (const FatalError& error) {
    EXPECT_EQ(error.location().size(), 9u);
    console.reportFatalError(error);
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
    for (std::size_t i : {0, 1, 2, 3, 5, 6, 7, 8})
      EXPECT_NE(std::string("0123456789ABCDEF").find(location[i]), std::string::npos) << location;
    EXPECT_EQ(std::stoi(location.substr(5), nullptr, 16), static_cast<int>(error.where().line));
  }
}

TEST(ErrorMessages, EveryCodeHasItsText) {
  const std::pair<ErrorCode, const char*> table[] = {
      {ErrorCode::IllegalFunctionCall, "Illegal function call"},
      {ErrorCode::Overflow, "Overflow"},
      {ErrorCode::OutOfMemory, "Out of memory"},
      {ErrorCode::DivisionByZero, "Division by zero"},
      {ErrorCode::TypeMismatch, "Type mismatch"},
      {ErrorCode::OutOfStringSpace, "Out of string space"},
      {ErrorCode::DeviceTimeout, "Device timeout"},
      {ErrorCode::DeviceFault, "Device fault"},
      {ErrorCode::OutOfPaper, "Out of paper"},
      {ErrorCode::BadFileNameOrNumber, "Bad file name or number"},
      {ErrorCode::BadFileMode, "Bad file mode"},
      {ErrorCode::FileAlreadyOpen, "File already open"},
      {ErrorCode::DeviceIoError, "Device I/O error"},
      {ErrorCode::DiskFull, "Disk full"},
      {ErrorCode::BadRecordNumber, "Bad record number"},
      {ErrorCode::BadFileName, "Bad file name"},
      {ErrorCode::TooManyFiles, "Too many files"},
      {ErrorCode::DeviceUnavailable, "Device unavailable"},
      {ErrorCode::PermissionDenied, "Permission denied"},
      {ErrorCode::DiskNotReady, "Disk not ready"},
      {ErrorCode::DiskMediaError, "Disk-media error"},
      {ErrorCode::PathFileAccessError, "Path/File access error"},
      {ErrorCode::PathNotFound, "Path not found"},
  };
  for (auto [code, text] : table) EXPECT_EQ(errorMessage(code), text) << static_cast<int>(code);
  EXPECT_EQ(static_cast<int>(ErrorCode::PathFileAccessError), 75);
  EXPECT_EQ(static_cast<int>(ErrorCode::DiskFull), 61);
}

}  // namespace
}  // namespace kavolt
