// SPDX-License-Identifier: GPL-3.0-or-later
// The plain-text transcript of the screens.

#include "console/plain_streams.hpp"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "console/console.hpp"
#include "support/scripted_terminal.hpp"

namespace kavolt {
namespace {

TEST(PlainTranscript, WritesEachScreenAsTrimmedRows) {
  std::FILE* out = std::tmpfile();
  ASSERT_NE(out, nullptr);
  testing::ScriptedTerminal keys;
  PlainTranscript screens(out, /*utf8=*/true);
  JoinedTerminal terminal(keys, screens);
  Console console(terminal);

  console.clearScreen();  // nothing on it yet: left out
  console.setColors(14, 1);
  console.printLine("page one   ");
  console.moveCursor(25, 1);
  console.printText(std::string("\x01 \xE3 \xC4", 5));  // PC glyphs
  console.clearScreen();
  console.printText("page two");
  EXPECT_THROW(console.endProgram(), ProgramEnd);

  std::rewind(out);
  std::string text;
  for (int c; (c = std::fgetc(out)) != EOF;) text += static_cast<char>(c);
  std::fclose(out);
  const std::string pageOne = "page one\n" + std::string(23, '\n') + "\u263A \u03C0 \u2500\n";
  const std::string pageTwo = "page two\n" + std::string(24, '\n');
  EXPECT_EQ(text, pageOne + pageTwo);
  EXPECT_EQ(text.find('\x1b'), std::string::npos);
}

// A transcript that cannot be written (a real full device) says so once;
// beside a driven terminal only when told that the terminal is back.
TEST(PlainTranscript, SaysAFailedWriteOnceAndAHeldOneOnlyWhenTold) {
  for (const bool held : {false, true}) {
    SCOPED_TRACE(held ? "held while a terminal is driven" : "said at once");
    std::FILE* full = std::fopen("/dev/full", "w");
    std::FILE* errors = std::tmpfile();
    ASSERT_NE(full, nullptr);
    ASSERT_NE(errors, nullptr);
    testing::ScriptedTerminal keys;
    PlainTranscript screens(full, /*utf8=*/true, errors);
    if (held) screens.holdFailureReport();
    JoinedTerminal terminal(keys, screens);
    Console console(terminal);
    const auto said = [&] {
      std::fflush(errors);
      std::rewind(errors);
      std::string text;
      for (int c; (c = std::fgetc(errors)) != EOF;) text += static_cast<char>(c);
      std::fseek(errors, 0, SEEK_END);  // before the stream is written again
      return text;
    };
    const std::string failure = "kavolt: cannot write the transcript: No space left on device\n";
    console.printLine("page one");
    console.clearScreen();
    console.printLine("page two");
    console.clearScreen();
    EXPECT_TRUE(screens.failed());
    EXPECT_EQ(said(), held ? "" : failure);
    screens.sayHeldFailure();
    screens.sayHeldFailure();
    EXPECT_EQ(said(), failure);
    std::fclose(full);
    std::fclose(errors);
  }
}

}  // namespace
}  // namespace kavolt
