#pragma once
// The console's halves for a standard input or output that is not a
// terminal: keys from the bytes of a file or pipe, screens as a plain-text
// transcript. So `kavolt < plan.txt > transcript.txt` runs a whole job.

#include <cstdio>
#include <vector>

#include "console/input_clock.hpp"
#include "console/terminal.hpp"

namespace kavolt {

// One byte one key; a line feed, a carriage return or a CR LF pair is one
// Enter. Once the input has ended, a wait without limit fails with "Input
// past end" and a timed wait is over at once (InputClock).
class PlainKeyInput final : public KeyInput {
 public:
  explicit PlainKeyInput(int fd) : fd_(fd) {}

  std::optional<Key> nextKey(Duration timeout) override;
  Duration now() override;

 private:
  // Reads what the stream has, waiting at most `timeout`; false when
  // nothing came.
  bool fill(Duration timeout);
  std::optional<Key> takeBuffered();

  int fd_;
  std::vector<unsigned char> buffer_;
  std::size_t next_ = 0;
  bool ended_ = false;
  bool afterCarriageReturn_ = false;
  InputClock clock_;
};

// Each screen, at the moment it is cleared or the run ends with it, as its
// 25 rows with trailing blanks removed; screens that hold nothing are left
// out. No escape sequence is ever written. Characters outside printable
// ASCII become their PC glyphs in UTF-8, or a plain look-alike.
class PlainTranscript final : public ScreenOutput {
 public:
  PlainTranscript(std::FILE* out, bool utf8) : out_(out), utf8_(utf8) {}

  void present(const Screen&) override {}
  void ringBell() override {}
  void screenComplete(const Screen& screen) override;

 private:
  std::FILE* out_;
  bool utf8_;
};

}  // namespace kavolt
