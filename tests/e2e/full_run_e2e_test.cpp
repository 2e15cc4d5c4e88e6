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
#include "e2e/temporary_directory.hpp"
#include "e2e/terminal_session.hpp"

namespace kavolt::testing {
namespace {

namespace fs = std::filesystem;

constexpr const char* RegulatorFirstLine = "+10D------- [7805]------- +5Volt";
constexpr const char* ContactsTitle = "                           DE EPROM - FILE";
constexpr const char* SimplexNote = "    Bij Simplex voor zenden en ontvangen de zelfde frequentie invoeren.";

class FullRunE2e : public ::testing::Test {
 protected:
  SessionOptions options() const {
    SessionOptions o;
    o.workingDirectory = directory.path();
    return o;
  }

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
    ASSERT_TRUE(session.waitForRow(24, WiringLastLine)) << session.dump();
    EXPECT_EQ(session.rowText(1), WiringFirstLine);
    EXPECT_EQ(session.rowText(25), "");
    awaitCursor(session, 24, 45);
  }
  static void awaitEntryScreen(TerminalSession& session) {
    ASSERT_TRUE(session.waitForRow(2, SimplexNote)) << session.dump();
    awaitCursor(session, 3, 22);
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

  TemporaryDirectory directory;
};

TEST_F(FullRunE2e, TypicalRunWritesTheImageAndEndsOnAClearedScreen) {
  TerminalSession session(options());
  enterCallSign(session, "pa0xxx");

  awaitWiringPage(session);
  expectColours(session, 14, 1);
  session.type("x");
  ASSERT_TRUE(session.waitForRow(1, RegulatorFirstLine)) << session.dump();
  awaitCursor(session, 24, 1);
  expectColours(session, 14, 1);
  session.type("x");
  ASSERT_TRUE(session.waitForRow(11, ContactsTitle)) << session.dump();
  expectColours(session, 14, 1);
  session.type("x");

  awaitEntryScreen(session);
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
  for (int row = 1; row <= 25; ++row) EXPECT_EQ(session.rowText(row), "") << session.dump();
  expectColours(session, 7, 0);

  const std::vector<std::uint8_t> image = fileBytes("PA0XXX.BIN");
  ASSERT_EQ(image.size(), 4096u);
  std::vector<std::uint8_t> expected(4096, 255);
  for (int address : {64, 32, 16, 8, 4, 2, 1, 256, 512, 2176, 2112, 2080, 2064, 2056, 2052, 2050, 2049, 2304, 2560}) {
    expected[static_cast<std::size_t>(address)] = 9;
    expected[static_cast<std::size_t>(address + 1024)] = 9;
  }
  expected[1152] = 56;
  expected[128] = 132;
  const std::string stamp = "PA0XXX";
  for (std::size_t i = 0; i < stamp.size(); ++i) expected[4089 + i] = static_cast<std::uint8_t>(stamp[i]);
  for (std::size_t offset = 0; offset < expected.size(); ++offset)
    ASSERT_EQ(int(image[offset]), int(expected[offset])) << "offset " << offset;
}

TEST_F(FullRunE2e, TwoKeysTypedAtOnceEndTheFirstTwoPages) {
  TerminalSession session(options());
  enterCallSign(session, "pa0xxx");
  awaitWiringPage(session);
  // Once both keys are read and the program waits again, page 3 is up and
  // waits for a key of its own.
  ASSERT_TRUE(typeAndAwaitRead(session, "ab")) << session.dump();
  ASSERT_TRUE(session.waitForRow(11, ContactsTitle)) << session.dump();
  session.type("c");
  awaitEntryScreen(session);
}

TEST_F(FullRunE2e, OverflowingFrequencyEndsTheRunWithoutAFile) {
  TerminalSession session(options());
  enterCallSign(session, "pa0xxx");
  awaitWiringPage(session);
  session.type("xyz");
  awaitEntryScreen(session);
  session.type("1E36\r");
  leaveEmpty(session, 39);
  ASSERT_TRUE(session.waitForText("Hit any key to return to system")) << session.dump();
  EXPECT_TRUE(session.waitForText("Overflow in module KAVOLT   at address ")) << session.dump();
  const auto status = pressKeyUntilExit(session);
  ASSERT_TRUE(status.has_value()) << session.dump();
  EXPECT_TRUE(status->exited) << describe(*status);
  EXPECT_TRUE(directoryIsEmpty());
}

TEST_F(FullRunE2e, CallSignWithAPointEndsWithBadFileNameAndNoFile) {
  TerminalSession session(options());
  enterCallSign(session, "pa.0xx");
  awaitWiringPage(session);
  session.type("xyz");
  awaitEntryScreen(session);
  leaveEmpty(session, 40);
  ASSERT_TRUE(session.waitForText("Hit any key to return to system")) << session.dump();
  EXPECT_TRUE(session.waitForText("Bad file name in module KAVOLT   at address ")) << session.dump();
  const auto status = pressKeyUntilExit(session);
  ASSERT_TRUE(status.has_value()) << session.dump();
  EXPECT_TRUE(status->exited) << describe(*status);
  EXPECT_TRUE(directoryIsEmpty());
}

}  // namespace
}  // namespace kavolt::testing
