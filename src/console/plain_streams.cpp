// SPDX-License-Identifier: GPL-3.0-or-later
#include "console/plain_streams.hpp"

#include <cerrno>
#include <cstring>
#include <string>

#include "console/cp437.hpp"
#include "textnum/note.hpp"
#include "textnum/text.hpp"

namespace kavolt {

void PlainTranscript::screenComplete(const Screen& screen) {
  if (failed_) return;
  // Every cell as the longest UTF-8 glyph, and a line feed a row.
  char text[ScreenRows * (ScreenColumns * MaxUtf8Length + 1)];
  std::size_t length = 0;
  bool anything = false;
  for (int row = 1; row <= ScreenRows; ++row) {
    // Blanks go by character alone, so a coloured space is trimmed too; a blank row ends at 0 and
    // keeps its line feed.
    int end = ScreenColumns;
    while (end > 0 && screen.at(row, end).character == ' ') --end;
    for (int column = 1; column <= end; ++column) {
      const std::uint8_t code = screen.at(row, column).character;
      if (code >= 32 && code < 127) text[length++] = static_cast<char>(code);
      else if (utf8_) length += encodeUtf8(cp437Glyph(code), text + length);
      else text[length++] = cp437AsciiStandIn(code);
    }
    anything |= end > 0;
    text[length++] = '\n';
  }
  // A blank screen still puts 25 line feeds in the buffer, so `length` cannot show that it is
  // empty.
  if (!anything) return;
  if (std::fwrite(text, 1, length, out_) == length && std::fflush(out_) == 0) return;
  failed_ = true;
  // Kept at once: a held report comes later, when other calls may have changed errno.
  error_ = errno;
  if (!held_) sayFailure();
}

void PlainTranscript::sayHeldFailure() {
  if (!held_) return;
  // From here a new failure is said at once, and a second call says nothing.
  held_ = false;
  if (failed_) sayFailure();
}

void PlainTranscript::sayFailure() {
  writeNote({NoteKind::Error, "", 0, 0, say("cannot write the transcript: {1}", {std::strerror(error_)})}, errors_);
}

}  // namespace kavolt
