// The program in a real pseudo-terminal: what the user sees of the console
// (cells, colours, cursor) and how the terminal is left behind.

#include <gtest/gtest.h>

#include "e2e/temporary_directory.hpp"
#include "e2e/terminal_session.hpp"

namespace kavolt::testing {
namespace {

constexpr const char* Prompt = "Voer uw Call in als b.v pa0xxx  svp. Dus zonder .BIN";

class ConsoleE2e : public ::testing::Test {
 protected:
  SessionOptions options() const {
    SessionOptions o;
    o.workingDirectory = directory.path();
    return o;
  }
  // Waits for the call-sign prompt with the cursor after it.
  static void awaitPrompt(TerminalSession& session) {
    ASSERT_TRUE(session.waitFor([&] {
      return session.rowText(5) == Prompt && session.cursorRow() == 5 && session.cursorColumn() == 54;
    })) << session.dump();
  }

  TemporaryDirectory directory;
};

TEST_F(ConsoleE2e, IntroductionAndPromptWithCursorInColumn54) {
  TerminalSession session(options());
  awaitPrompt(session);
  EXPECT_EQ(session.rowText(1), "Het ingeven van uw call is nodig om een binaire file aan te maken als");
  EXPECT_EQ(session.rowText(2), "b.v PA0XXX.BIN.");
  EXPECT_EQ(session.rowText(3), "Met deze file kan iemand met een eprom-programmer uw 2732 programmeren");
  EXPECT_EQ(session.rowText(4), "");
  // The prompt ends in one blank: it is part of the row, the cursor after it.
  EXPECT_EQ(session.rowCodes(5).substr(0, 54), std::string(Prompt) + "  ");
  EXPECT_TRUE(session.cursorVisible());
  for (int row = 1; row <= 25; ++row) EXPECT_EQ(session.rowText(row).empty(), row == 4 || row > 5) << row;
}

}  // namespace
}  // namespace kavolt::testing
