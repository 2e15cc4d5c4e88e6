// SPDX-License-Identifier: GPL-3.0-or-later
// Whole runs of the program in a pseudo-terminal: from the call sign over
// the three pages and the channel entry screen to the image file, and the
// runs that end with a fatal report and no file.

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "e2e/process_probe.hpp"
#include "e2e/run_steps.hpp"
#include "e2e/terminal_session.hpp"
#include "e2e/unwritable_call_signs.hpp"
#include "support/expected_image.hpp"

namespace kavolt::testing {
namespace {

namespace fs = std::filesystem;

class FullRunE2e : public SessionInDirectory {
 protected:
  static void expectColours(const TerminalSession& session, int foreground, int background) {
    for (int row = 1; row <= 25; ++row)
      for (int column = 1; column <= 80; ++column) {
        const SessionCell cell = session.cell(row, column);
        ASSERT_TRUE(cell.foreground == foreground && cell.background == background)
            << "row " << row << ", column " << column << ": " << cell.foreground << " on " << cell.background;
      }
  }
  // Page 1 on the screen: all 24 rows, nothing scrolled away.
  static void awaitWiringPage(TerminalSession& session) {
    awaitScreen(session, WiringPage);
    EXPECT_EQ(session.rowText(1), WiringFirstLine);
    EXPECT_EQ(session.rowText(25), "");
  }
  // The other entries, Enter alone each.
  static void leaveEmpty(TerminalSession& session, int entries) {
    for (int i = 0; i < entries; ++i) session.type(typed::Enter);
  }
  // The report forgets keys typed during its short pause, so a key is
  // pressed again until the program has ended.
  static std::optional<ExitStatus> pressKeyUntilExit(TerminalSession& session) {
    for (int attempt = 0; attempt < 20 && session.running(); ++attempt) {
      session.type("x");
      if (auto status = session.waitForExit(500ms)) return status;
    }
    return session.waitForExit(0ms);
  }
  std::vector<std::uint8_t> fileBytes(const fs::path& name) const {
    std::ifstream in(directory.path() / name, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  bool directoryIsEmpty() const { return fs::is_empty(directory.path()); }
};

TEST_F(FullRunE2e, TypicalRunWritesTheImageAndEndsOnAClearedScreen) {
  TerminalSession session(options());
  enterCallSign(session, "pa0xxx");

  awaitWiringPage(session);
  expectColours(session, 14, 1);
  session.type("x");
  awaitScreen(session, RegulatorPage);
  EXPECT_EQ(session.rowText(1), RegulatorFirstLine);
  expectColours(session, 14, 1);
  session.type("x");
  awaitScreen(session, ContactsPage);
  EXPECT_EQ(session.rowText(11), ContactsTitle);
  expectColours(session, 14, 1);
  session.type("x");

  awaitScreen(session, EntryScreen);
  expectColours(session, 14, 1);
  EXPECT_EQ(session.rowText(3), "    kanaal  1 Zenden");
  session.type("145.000\r");
  awaitCursor(session, 3, 46);
  EXPECT_EQ(session.rowText(3), "    kanaal  1 Zenden 145.000      Ontvangen");
  session.type("145.600\r");
  leaveEmpty(session, 16);  // channels 2 to 9
  awaitCursor(session, 12, 23);
  EXPECT_EQ(session.rowText(12), "    kanaal  10 Zenden");
  EXPECT_EQ(session.rowText(3), "    kanaal  1 Zenden 145.000      Ontvangen  145.600");
  leaveEmpty(session, 22);  // channels 10 to 20

  const auto status = session.waitForExit();
  ASSERT_TRUE(status.has_value()) << session.dump();
  EXPECT_EQ(*status, exitedWith(0)) << describe(*status);
  session.pump(200ms);
  // The screens are over; after them, on the terminal given back, the
  // channels left empty and what the radio tunes there, then the file and
  // its checksum (as `crc32` and Python's zlib give them).
  EXPECT_EQ(session.rowText(1), "kavolt: warning: channels 2 to 20 are empty: the radio tunes 144.4125 MHz there")
      << session.dump();
  EXPECT_EQ(session.rowText(2), "kavolt: wrote PA0XXX.BIN: checksum C609, CRC-32 2FA897F1") << session.dump();
  for (int row = 3; row <= 25; ++row) EXPECT_EQ(session.rowText(row), "") << session.dump();
  expectColours(session, 7, 0);

  const std::vector<std::uint8_t> image = fileBytes("PA0XXX.BIN");
  ASSERT_EQ(image.size(), 4096u);
  const std::string expected = typicalImage();
  for (std::size_t offset = 0; offset < expected.size(); ++offset)
    ASSERT_EQ(int(image[offset]), int(static_cast<std::uint8_t>(expected[offset]))) << "offset " << offset;
}

TEST_F(FullRunE2e, TwoKeysTypedAtOnceEndTheFirstTwoPages) {
  TerminalSession session(options());
  enterCallSign(session, "pa0xxx");
  awaitWiringPage(session);
  // Once both keys are read and the program waits again, page 3 is up and
  // waits for a key of its own.
  ASSERT_TRUE(typeAndAwaitRead(session, "ab")) << session.dump();
  awaitScreen(session, ContactsPage);
  session.type("c");
  awaitScreen(session, EntryScreen);
}

// Runs that reach the end of the entry screen and fail there: the report
// on the screen, an end once a key is pressed, and no file.
struct FailedRunCase {
  const char* name;
  const char* callSign;
  const char* firstEntry;  // the other 39 entries are left empty
  const char* report;      // how the report's line begins
  const char* why;
  friend void PrintTo(const FailedRunCase& c, std::ostream* out) { *out << c.name; }
};

class FailedRunE2e : public FullRunE2e, public ::testing::WithParamInterface<FailedRunCase> {};

TEST_P(FailedRunE2e, EndsWithTheReportAndWithoutAFile) {
  const FailedRunCase& c = GetParam();
  SCOPED_TRACE(c.why);
  TerminalSession session(options());
  enterCallSign(session, c.callSign);
  awaitWiringPage(session);
  session.type("xyz");
  awaitScreen(session, EntryScreen);
  session.type(c.firstEntry);
  session.type(typed::Enter);
  leaveEmpty(session, 39);
  ASSERT_TRUE(session.waitForText(ReportLastLine)) << session.dump();
  EXPECT_TRUE(session.waitForText(c.report)) << session.dump();
  const auto status = pressKeyUntilExit(session);
  ASSERT_TRUE(status.has_value()) << session.dump();
  EXPECT_TRUE(status->exited) << describe(*status);
  EXPECT_TRUE(directoryIsEmpty());
}

INSTANTIATE_TEST_SUITE_P(
    Failures, FailedRunE2e,
    ::testing::Values(
        FailedRunCase{"OverflowingFrequency", "pa0xxx", "1E36", "Overflow in module KAVOLT   at address ",
                      "a frequency too large to convert ends the run before the image file is made"}),
    [](const ::testing::TestParamInfo<FailedRunCase>& param) { return std::string(param.param.name); });

// A call sign whose file can never be written is refused as soon as it is
// entered, instead of after 40 typed entries: the report follows the
// prompt, no page is shown, nothing is created.
TEST_F(FullRunE2e, CallSignWhoseFileCannotBeWrittenEndsTheRunRightAfterThePrompt) {
  for (const UnwritableCallSign& c : UnwritableCallSigns) {
    SCOPED_TRACE(c.why);
    TerminalSession session(options());
    enterCallSign(session, c.callSign);
    ASSERT_TRUE(session.waitForText(ReportLastLine)) << session.dump();
    EXPECT_TRUE(session.waitForText(std::string(c.message) + " in module KAVOLT   at address ")) << session.dump();
    EXPECT_EQ(session.output().find(WiringFirstLine), std::string::npos) << "no page before the report";
    const auto status = pressKeyUntilExit(session);
    ASSERT_TRUE(status.has_value()) << session.dump();
    EXPECT_EQ(*status, exitedWith(1)) << describe(*status);
    EXPECT_TRUE(directoryIsEmpty());
    // Once the terminal is given back, standard error says why.
    if (c.told) {
      EXPECT_NE(session.output().find("kavolt: " + std::string(c.told)), std::string::npos) << session.dump();
    }
  }
}

// Typed entries that are no channel of the radio, or no plain number of
// MHz, get the warnings a plan file's would, once the terminal is given
// back, with the text as typed (more than the eight characters kept) and
// what it was read as; the empty entries and the line naming the file
// follow; the screens stay as they are.
TEST_F(FullRunE2e, TypedEntriesThatMisleadAreNamedAfterTheRun) {
  fs::create_directory(directory.path() / "SUB");
  TerminalSession session(options());
  enterCallSign(session, "sub/pa");
  awaitWiringPage(session);
  session.type("xyz");
  awaitScreen(session, EntryScreen);
  session.type("145.5375x\r");
  session.type("\"145,5\"\r");
  leaveEmpty(session, 35);  // up to channel 19's transmit entry
  session.type("433.500\r");
  session.type("145.6\r");
  leaveEmpty(session, 1);
  const auto status = session.waitForExit();
  ASSERT_TRUE(status.has_value()) << session.dump();
  EXPECT_EQ(*status, exitedWith(0)) << describe(*status);
  session.pump(200ms);
  const std::string& output = session.output();
  const std::size_t warning = output.find(
      "kavolt: warning: channel 1 transmit \"145.5375x\" is no plain number of MHz and is read as 145.5375; its "
      "byte 99 stands for 145.5375 MHz\r\n"
      "kavolt: warning: channel 1 receive \"\"145,5\"\" is no plain number of MHz and is read as 145; its byte 56 "
      "stands for 145.0000 MHz\r\n"
      "kavolt: warning: channel 19 receive \"433.500\" is no channel of this radio (144.3000 to 146.7875 MHz in "
      "steps of 12.5 kHz); its byte 164 stands for 146.0000 MHz\r\n"
      "kavolt: warning: channels 2 to 18, channel 19 transmit and channel 20 receive are empty: the radio tunes "
      "144.4125 MHz there\r\n"
      "kavolt: wrote SUB/PA.BIN: checksum ");
  ASSERT_NE(warning, std::string::npos) << session.dump();
  EXPECT_GT(warning, output.rfind("kanaal  20")) << "after the screens, not on them";
  EXPECT_EQ(fileBytes("SUB/PA.BIN").at(2304), 164);
  EXPECT_EQ(fileBytes("SUB/PA.BIN").at(1152), 99) << "the dialogue's own reading is unchanged";
  EXPECT_EQ(fileBytes("SUB/PA.BIN").at(128), 56);
}

// The blanks that fill out a short call sign are no part of the file name,
// as in a FAT directory; the stamp keeps them.
TEST_F(FullRunE2e, ShortCallSignGivesANameWithoutBlanks) {
  TerminalSession session(options());
  enterCallSign(session, "pa0xx");
  awaitWiringPage(session);
  session.type("xyz");
  awaitScreen(session, EntryScreen);
  leaveEmpty(session, 40);
  const auto status = session.waitForExit();
  ASSERT_TRUE(status.has_value()) << session.dump();
  EXPECT_EQ(*status, exitedWith(0)) << describe(*status);
  const std::vector<std::uint8_t> image = fileBytes("PA0XX.BIN");
  ASSERT_EQ(image.size(), 4096u);
  EXPECT_EQ(image[4093], 'X');
  EXPECT_EQ(image[4094], 32);
  EXPECT_EQ(std::distance(fs::directory_iterator(directory.path()), fs::directory_iterator()), 1);
}

// A file-size limit on the run (prlimit, ulimit -f) is a disk that fills:
// the report, status 1, the file as far as it got, the terminal given back.
// Its signal would end the run unreported, half way through the file.
TEST_F(FullRunE2e, AFileSizeLimitIsDiskFull) {
  SessionOptions o = options();
  o.program = "/usr/bin/prlimit";
  if (!fs::exists(o.program)) GTEST_SKIP() << "no prlimit here";
  o.arguments = {"--fsize=2048", KAVOLT_BINARY};
  TerminalSession session(o);
  enterCallSign(session, "pa0xxx");
  awaitWiringPage(session);
  session.type("xyz");
  awaitScreen(session, EntryScreen);
  leaveEmpty(session, 40);
  ASSERT_TRUE(session.waitForText(ReportLastLine)) << session.dump();
  EXPECT_TRUE(session.waitForText("Disk full in module KAVOLT   at address ")) << session.dump();
  const auto status = pressKeyUntilExit(session);
  ASSERT_TRUE(status.has_value()) << session.dump();
  EXPECT_EQ(*status, exitedWith(1)) << describe(*status);
  expectTerminalRestored(session);
  // The fill pass got as far as the limit.
  EXPECT_EQ(fileBytes("PA0XXX.BIN"), std::vector<std::uint8_t>(2048, 0xFF));
}

}  // namespace
}  // namespace kavolt::testing
