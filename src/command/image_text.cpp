// SPDX-License-Identifier: GPL-3.0-or-later
#include "command/image_text.hpp"

#include <cstdio>
#include <optional>

#include "command/decoded_image.hpp"
#include "image/eprom_image.hpp"
#include "plan/raster_frequencies.hpp"
#include "textnum/note.hpp"
#include "textnum/text.hpp"

namespace kavolt {

// Words single bytes, channels and the stamp as text, and lays such cells out in rows.
// frequencyCell is the base of byteCell, and shiftCell looks up both of a channel's bytes itself.
// tableRow knows nothing of the cells' meaning and works by their lengths and widths. The
// functions keep no state, so rows can be made in any order.
std::string visibleByte(char c) {
  const auto code = static_cast<unsigned char>(c);
  // The backslash is escaped too, so that a \x41 in the output can only be byte 65 and not four
  // characters of the stamp.
  if (code >= ' ' && code <= '~' && c != '\\') return std::string(1, c);
  char escaped[8];
  std::snprintf(escaped, sizeof escaped, "\\x%02X", code);
  return escaped;
}

std::string visibleStamp(const std::string& stamp) {
  std::string shown;
  for (const char c : stamp) shown += visibleByte(c);
  return withoutTrailingBlanks(shown);
}

std::string tableRow(std::initializer_list<TableCell> cells) {
  std::string row;
  std::size_t column = 0;  // where the cell's column begins
  for (const TableCell& cell : cells) {
    if (&cell != std::data(cells)) {
      // Two blanks apart; a text wider than its column (a head in another
      // language) takes from them, so the columns after it keep their place.
      column += 2;
      // With widths 6 and 19, an 8-character first cell already reaches column 8, where the second
      // should begin. It gets one blank and the second starts at 9, but the third is back in place
      // at 29.
      row.append(row.size() < column ? column - row.size() : 1, ' ');
    }
    // Tested first because the sizes are unsigned: a text wider than its column would wrap round
    // to a huge fill.
    const std::size_t fill = cell.text.size() < cell.width ? cell.width - cell.text.size() : 0;
    if (cell.alignRight) row.append(fill, ' ');
    row += cell.text;
    if (!cell.alignRight) row.append(fill, ' ');
    column += cell.width;
  }
  if (cells.size() > 0 && std::data(cells)[cells.size() - 1].text.empty()) row = withoutTrailingBlanks(row);
  return row + "\n";
}

std::string frequencyCell(std::uint8_t byte) {
  if (const std::optional<int> hertz = frequencyOfByte(byte)) return megahertzText(*hertz) + " MHz";
  return byte == UnprogrammedByte ? say("unprogrammed") : say("no channel");
}

std::string byteCell(std::uint8_t byte) {
  char number[8];
  std::snprintf(number, sizeof number, "%3u", byte);
  // The parentheses make the right side a std::string first; number + "  " would be a sum of two
  // pointers, which does not compile.
  return number + ("  " + frequencyCell(byte));
}

std::string shiftCell(const ChannelBytes& channel) {
  // Must come first: the empty entry's byte has a frequency, so two of them would otherwise read
  // as simplex.
  if (emptyChannel(channel)) return say("empty");
  const std::optional<int> txHertz = frequencyOfByte(channel.tx);
  const std::optional<int> rxHertz = frequencyOfByte(channel.rx);
  if (!txHertz || !rxHertz) return "";
  if (*txHertz == *rxHertz) return "simplex";
  // The sign is written apart from the amount: transmit 145.0000 and receive 145.6000 give
  // -600000, shown as "-0.6000 MHz".
  const int shift = *txHertz - *rxHertz;
  return (shift > 0 ? "+" : "-") + megahertzText(shift > 0 ? shift : -shift) + " MHz";
}

}  // namespace kavolt
