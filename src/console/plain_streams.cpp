#include "console/plain_streams.hpp"

#include <string>

#include "console/cp437.hpp"
#include "textnum/text.hpp"

namespace kavolt {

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
