// Keys from a pipe or file, and the plain-text transcript of the screens.

#include "console/plain_streams.hpp"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <string>

#include "console/console.hpp"

namespace kavolt {
namespace {

using namespace std::chrono_literals;

// A pipe whose write end is closed once the bytes are in: the input ends.
class PipeInput {
 public:
  explicit PipeInput(const std::string& bytes) {
    EXPECT_EQ(::pipe(fds_), 0);
    EXPECT_EQ(::write(fds_[1], bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
    ::close(fds_[1]);
  }
  ~PipeInput() { ::close(fds_[0]); }
  int fd() const { return fds_[0]; }

 private:
  int fds_[2]{-1, -1};
};

std::string keysOf(PlainKeyInput& input) {
  std::string keys;
  while (auto key = input.nextKey(KeyInput::Duration::zero())) keys += static_cast<char>(key->character);
  return keys;
}

TEST(PlainKeyInput, EveryLineEndIsOneEnter) {
  PipeInput pipe("a\nb\r\nc\rd\n\ne\r\r\n");
  PlainKeyInput input(pipe.fd());
  EXPECT_EQ(keysOf(input), "a\rb\rc\rd\r\re\r\r");
}

TEST(PlainKeyInput, OneByteOneKey) {
  PipeInput pipe(std::string("\t\x1b\x03\xE3\x7f", 5));
  PlainKeyInput input(pipe.fd());
  EXPECT_EQ(keysOf(input), std::string("\t\x1b\x03\xE3\x7f", 5));
}

TEST(PlainKeyInput, WaitingPastTheEndIsInputPastEnd) {
  PipeInput pipe("x");
  PlainKeyInput input(pipe.fd());
  EXPECT_EQ(input.nextKey(KeyInput::Forever)->character, 'x');
  try {
    input.nextKey(KeyInput::Forever);
    FAIL() << "a key after the end";
  } catch (const FatalError& error) {
    EXPECT_EQ(error.code(), ErrorCode::InputPastEnd);
    EXPECT_EQ(error.what(), std::string("Input past end"));
  }
}

TEST(PlainKeyInput, TimedWaitAfterTheEndJumpsTheClock) {
  PipeInput pipe("");
  PlainKeyInput input(pipe.fd());
  const auto before = input.now();
  EXPECT_FALSE(input.nextKey(10s));
  EXPECT_GE(input.now() - before, 10s);  // time passed for the program, not for the user
}

TEST(PlainTranscript, WritesEachScreenAsTrimmedRows) {
  std::FILE* out = std::tmpfile();
  ASSERT_NE(out, nullptr);
  PipeInput pipe("\n");
  PlainKeyInput keys(pipe.fd());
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
