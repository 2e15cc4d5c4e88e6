#pragma once
// Standard input that is not a terminal, read as lines through a buffer of
// a few kilobytes: only as far as the program asks, whatever the input's
// size or speed. A line ends at a line feed, a carriage return or a CR LF
// pair; a last line without its line end is a line too; a UTF-8 byte-order
// mark at the very start (as Windows editors write one) is skipped. The
// bytes go on as they are: what a line may hold is for its reader to judge.

#include <array>
#include <cstddef>
#include <optional>

#include "textnum/text.hpp"

namespace kavolt {

struct InputLine {
  Text text;               // its first bytes, at most the reader's kept length
  std::size_t length = 0;  // all its bytes, the line end not counted
};

class InputLines {
 public:
  static constexpr std::size_t BufferSize = 4096;

  // Keeps at most `keptLength` bytes of a line; a longer one is read to its
  // end all the same, so that the next line starts where it should.
  explicit InputLines(int fd, std::size_t keptLength = 256) : fd_(fd), keptLength_(keptLength) {}
  InputLines(const InputLines&) = delete;
  InputLines& operator=(const InputLines&) = delete;

  // The next line; none once the input has ended or can no longer be read.
  std::optional<InputLine> next();

 private:
  // Reads more into the buffer, waiting for it; false at the end.
  bool fill();
  void skipByteOrderMark();

  int fd_;
  std::size_t keptLength_;
  std::array<unsigned char, BufferSize> buffer_{};
  std::size_t start_ = 0;  // buffer_[start_, end_) is read but not taken
  std::size_t end_ = 0;
  bool ended_ = false;
  bool atStart_ = true;
  bool afterCarriageReturn_ = false;  // a line feed right after it ends nothing
};

}  // namespace kavolt
