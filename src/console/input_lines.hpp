// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Standard input that is not a terminal, read as lines through a buffer of
// a few kilobytes: only as far as the program asks, whatever the input's
// size or speed. A text already in memory (a plan file read whole) is read
// the same way, without a file in between. A line ends as LineEnds tells (LF, CR LF or a bare CR);
// a last line without its line end is a line too; a UTF-8 byte-order
// mark at the very start (as Windows editors write one) is skipped. The
// bytes go on as they are: what a line may hold is for its reader to judge.

#include <array>
#include <cstddef>
#include <optional>
#include <string_view>

#include "console/line_editor.hpp"
#include "textnum/line_ends.hpp"
#include "textnum/text.hpp"

namespace kavolt {

struct InputLine {
  Text text;         // its first bytes, at most the reader's kept length
  bool cut = false;  // it went on past them
};

class InputLines {
 public:
  static constexpr std::size_t BufferSize = 4096;

  // Keeps at most `keptLength` bytes of a line: by default one more than
  // the line editor takes, so that a line it would refuse is seen as such.
  // A longer one is returned
  // cut as soon as it is known to be longer; its rest is skipped only when
  // the next line is asked for, so that an endless line (/dev/zero, a
  // runaway generator) is never read to an end it does not have.
  explicit InputLines(int fd, std::size_t keptLength = MaxInputLength + 1) : fd_(fd), keptLength_(keptLength) {}
  // The lines of `text`, which must outlive the reader.
  explicit InputLines(std::string_view text, std::size_t keptLength = MaxInputLength + 1)
      : text_(text), keptLength_(keptLength) {}
  InputLines(const InputLines&) = delete;
  InputLines& operator=(const InputLines&) = delete;

  // The next line; none once the input has ended or can no longer be read.
  std::optional<InputLine> next();
  // Why the input can no longer be read (an errno value: a directory, a
  // device failing), or 0 while it can, and at its true end.
  int readError() const { return readError_; }

 private:
  // Reads more into the buffer, waiting for it; false at the end.
  bool fill();
  void skipByteOrderMark();

  int fd_ = -1;
  std::string_view text_;  // what is left of a text read from memory
  std::size_t keptLength_;
  std::array<unsigned char, BufferSize> buffer_{};
  std::size_t start_ = 0;  // buffer_[start_, end_) is read but not taken
  std::size_t end_ = 0;
  bool ended_ = false;
  bool atStart_ = true;
  LineEnds lineEnds_;
  bool skipping_ = false;             // the rest of a cut line is still to go
  int readError_ = 0;
};

}  // namespace kavolt
