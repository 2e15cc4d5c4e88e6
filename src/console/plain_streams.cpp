#include "console/plain_streams.hpp"

#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "console/cp437.hpp"
#include "fatal/fatal_error.hpp"
#include "textnum/text.hpp"

namespace kavolt {

KeyInput::Duration PlainKeyInput::now() { return clock_.now(); }

bool PlainKeyInput::fill(Duration timeout) {
  if (ended_) return false;
  pollfd waiting{fd_, POLLIN, 0};
  const int milliseconds = timeout == Forever ? -1 : static_cast<int>(std::min<Duration::rep>(timeout.count(), 1 << 30));
  const int ready = ::poll(&waiting, 1, milliseconds);
  if (ready == 0) return false;
  if (ready < 0) return false;  // interrupted: the caller looks at the clock and asks again
  unsigned char chunk[4096];
  ssize_t got;
  do {
    got = ::read(fd_, chunk, sizeof chunk);
  } while (got < 0 && errno == EINTR);
  if (got <= 0) {
    ended_ = true;  // end of input, or an input that can no longer be read
    return false;
  }
  if (next_ == buffer_.size()) {
    buffer_.clear();
    next_ = 0;
  }
  buffer_.insert(buffer_.end(), chunk, chunk + got);
  return true;
}

std::optional<Key> PlainKeyInput::takeBuffered() {
  while (next_ < buffer_.size()) {
    const unsigned char byte = buffer_[next_++];
    const bool pairedLineFeed = afterCarriageReturn_ && byte == '\n';
    afterCarriageReturn_ = byte == '\r';
    if (pairedLineFeed) continue;            // CR LF is one Enter
    if (byte == 0) continue;                 // would read as the first half of an extended key
    if (byte == '\n' || byte == '\r') return keys::Enter;
    return characterKey(byte);
  }
  return std::nullopt;
}

std::optional<Key> PlainKeyInput::nextKey(Duration timeout) {
  const Duration deadline = clock_.deadlineAfter(timeout);
  for (;;) {
    if (auto key = takeBuffered()) return key;
    if (ended_) return clock_.waitOnEndedInput(deadline, ErrorCode::InputPastEnd);
    const Duration left = timeout == Forever ? Forever : std::max(deadline - now(), Duration::zero());
    if (!fill(left) && !ended_ && timeout != Forever && now() >= deadline) return std::nullopt;
  }
}

void PlainTranscript::screenComplete(const Screen& screen) {
  std::string text;
  bool anything = false;
  for (int row = 1; row <= ScreenRows; ++row) {
    std::string line;
    const Text cells = withoutTrailingBlanks(screen.rowText(row));
    for (const char cell : cells) {
      const auto code = static_cast<std::uint8_t>(cell);
      if (code >= 32 && code < 127) line += static_cast<char>(code);
      else if (utf8_) appendUtf8(line, cp437Glyph(code));
      else line += cp437AsciiStandIn(code);
    }
    anything |= !cells.empty();
    text += line;
    text += '\n';
  }
  if (!anything) return;
  std::fwrite(text.data(), 1, text.size(), out_);
  std::fflush(out_);
}

}  // namespace kavolt
