// SPDX-License-Identifier: GPL-3.0-or-later
#include "console/input_lines.hpp"

#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace kavolt {

bool InputLines::fill() {
  if (ended_) return false;
  if (start_ == end_) {
    start_ = end_ = 0;
  } else if (end_ == buffer_.size()) {
    std::memmove(buffer_.data(), buffer_.data() + start_, end_ - start_);
    end_ -= start_;
    start_ = 0;
  }
  ssize_t got = 0;
  if (fd_ < 0) {
    // A text in memory: as much as the buffer takes.
    const std::size_t room = std::min(buffer_.size() - end_, text_.size());
    std::memcpy(buffer_.data() + end_, text_.data(), room);
    text_.remove_prefix(room);
    got = static_cast<ssize_t>(room);
  }
  while (fd_ >= 0) {
    got = ::read(fd_, buffer_.data() + end_, buffer_.size() - end_);
    if (got >= 0) break;
    if (errno == EINTR) continue;
    // A descriptor shared with a process that made it non-blocking has
    // nothing yet, which is no end: wait for it.
    if (errno != EAGAIN && errno != EWOULDBLOCK) break;
    pollfd ready{fd_, POLLIN, 0};
    ::poll(&ready, 1, -1);
  }
  if (got <= 0) {
    if (got < 0) readError_ = errno;
    ended_ = true;  // the end, or an input that can no longer be read
    return false;
  }
  end_ += static_cast<std::size_t>(got);
  return true;
}

void InputLines::skipByteOrderMark() {
  atStart_ = false;
  const std::string_view mark = Utf8ByteOrderMark;
  while (end_ - start_ < mark.size() && fill()) {
  }
  if (end_ - start_ >= mark.size() && std::memcmp(buffer_.data() + start_, mark.data(), mark.size()) == 0)
    start_ += mark.size();
}

std::optional<InputLine> InputLines::next() {
  if (atStart_) skipByteOrderMark();
  while (skipping_) {
    if (start_ == end_ && !fill()) return std::nullopt;
    if (lineEnds_.take(static_cast<char>(buffer_[start_++])) == LineEnds::Byte::LineEnd) skipping_ = false;
  }
  InputLine line;
  bool anything = false;
  for (;;) {
    if (start_ == end_ && !fill()) {
      if (anything) return line;  // a last line without its line end
      return std::nullopt;
    }
    const unsigned char byte = buffer_[start_++];
    const LineEnds::Byte part = lineEnds_.take(static_cast<char>(byte));
    if (part == LineEnds::Byte::PairedLineFeed) continue;
    if (part == LineEnds::Byte::LineEnd) return line;
    anything = true;
    if (line.text.size() == keptLength_) {
      line.cut = true;
      skipping_ = true;
      return line;
    }
    line.text += static_cast<char>(byte);
  }
}

}  // namespace kavolt
