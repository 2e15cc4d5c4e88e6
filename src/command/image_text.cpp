// SPDX-License-Identifier: GPL-3.0-or-later
#include "command/image_text.hpp"

#include <cstdio>
#include <optional>

#include "image/eprom_image.hpp"
#include "plan/raster_frequencies.hpp"
#include "textnum/text.hpp"

namespace kavolt {

std::string visibleByte(char c) {
  const auto code = static_cast<unsigned char>(c);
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

std::string byteCell(std::uint8_t byte) {
  char cell[40];
  const std::optional<int> hertz = frequencyOfByte(byte);
  if (hertz) std::snprintf(cell, sizeof cell, "%3u  %s MHz", byte, megahertzText(*hertz).c_str());
  else std::snprintf(cell, sizeof cell, "%3u  %s", byte, byte == UnprogrammedByte ? "unprogrammed" : "no channel");
  return cell;
}

}  // namespace kavolt
