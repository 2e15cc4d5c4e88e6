// SPDX-License-Identifier: GPL-3.0-or-later
// Plain mode's transcript of arbitrary screens: an empty screen writes
// nothing; any other is 25 lines without trailing blanks, each cell one
// character: codes 32 to 126 as themselves, the others as their PC glyph in
// UTF-8 or, without UTF-8, a printable ASCII stand-in. No control character
// and no escape sequence is ever written.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "console/cp437.hpp"
#include "console/plain_streams.hpp"
#include "fuzz_input.hpp"
#include "textnum/text.hpp"

namespace kavolt::fuzzing {
namespace {

std::string transcriptOf(const Screen& screen, bool utf8) {
  char* buffer = nullptr;
  std::size_t length = 0;
  std::FILE* out = ::open_memstream(&buffer, &length);
  require(out != nullptr, [] { return "no memory stream"; });
  PlainTranscript(out, utf8).screenComplete(screen);
  std::fclose(out);
  std::string text(buffer, length);
  std::free(buffer);
  return text;
}

// The next UTF-8 character of `text` at `at`; 0xFFFFFFFF when malformed.
char32_t decode(const std::string& text, std::size_t& at) {
  const auto byte = [&](std::size_t i) { return i < text.size() ? static_cast<unsigned char>(text[i]) : 0u; };
  const unsigned lead = byte(at);
  int extra = lead < 0x80 ? 0 : lead >= 0xC2 && lead < 0xE0 ? 1 : lead >= 0xE0 && lead < 0xF0 ? 2 : -1;
  if (extra < 0) return 0xFFFFFFFF;
  char32_t value = extra == 0 ? lead : lead & (extra == 1 ? 0x1F : 0x0F);
  for (int i = 1; i <= extra; ++i) {
    if ((byte(at + static_cast<std::size_t>(i)) & 0xC0) != 0x80) return 0xFFFFFFFF;
    value = value << 6 | (byte(at + static_cast<std::size_t>(i)) & 0x3F);
  }
  if (extra == 2 && value < 0x800) return 0xFFFFFFFF;
  at += static_cast<std::size_t>(extra) + 1;
  return value;
}

}  // namespace
}  // namespace kavolt::fuzzing

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace kavolt;
  using namespace kavolt::fuzzing;

  // The bytes fill the screen's characters from the top left; the rest stays
  // blank. The first byte also picks a cell to leave a character in, so that
  // short inputs reach the lower rows.
  FuzzInput input(data, size);
  Screen screen;
  const std::size_t start = static_cast<std::size_t>(input.byte()) * 8;
  for (std::size_t i = start; i < ScreenRows * ScreenColumns && !input.empty(); ++i)
    screen.cells[i / ScreenColumns][i % ScreenColumns].character = input.byte();

  bool blank = true;
  for (const auto& row : screen.cells)
    for (const Cell& cell : row) blank &= cell.character == ' ';

  for (const bool utf8 : {true, false}) {
    const std::string text = transcriptOf(screen, utf8);
    if (blank) {
      require(text.empty(), [&] { return "a blank screen writes " + quoted(text); });
      continue;
    }
    std::size_t at = 0;
    for (int row = 1; row <= ScreenRows; ++row) {
      const std::string cells = withoutTrailingBlanks(screen.rowText(row));
      for (std::size_t column = 0; column < cells.size(); ++column) {
        const auto code = static_cast<std::uint8_t>(cells[column]);
        char32_t expected = code;
        if (code < 32 || code >= 127)
          expected = utf8 ? cp437Glyph(code) : static_cast<char32_t>(cp437AsciiStandIn(code));
        const std::size_t before = at;
        const char32_t written = utf8 ? decode(text, at) : static_cast<unsigned char>(text[at++]);
        require(written == expected && (utf8 || (written >= 32 && written < 127)) && written != 0x1B, [&] {
          return "row " + std::to_string(row) + " column " + std::to_string(column + 1) + ": code " +
                 std::to_string(code) + " written as " + quoted(text.substr(before, at - before)) +
                 (utf8 ? " in UTF-8" : " in ASCII");
        });
        require(written >= 32 && written != 127 && (written < 0x80 || written >= 0xA0),
                [&] { return "code " + std::to_string(code) + " is written as a control character"; });
      }
      require(at < text.size() && text[at] == '\n',
              [&] { return "row " + std::to_string(row) + " does not end where its last character does"; });
      ++at;
    }
    require(at == text.size(), [&] { return "more than 25 lines written"; });
  }
  return 0;
}
