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

}  // namespace
}  // namespace kavolt
