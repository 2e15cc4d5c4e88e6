// SPDX-License-Identifier: GPL-3.0-or-later
#include "console/input_item.hpp"

namespace kavolt {

std::optional<Text> takeInputItem(const Text& line) {
  // 1. Leading blanks go; a line of blanks is the empty item.
  const std::size_t start = line.find_first_not_of(' ');
  if (start == Text::npos) return Text{};

  // 2. A quoted item runs to the closing quote (or the end of the line);
  //    only blanks may follow it.
  if (line[start] == '"') {
    const std::size_t close = line.find('"', start + 1);
    if (close == Text::npos) return line.substr(start + 1);
    if (line.find_first_not_of(' ', close + 1) != Text::npos) return std::nullopt;
    return line.substr(start + 1, close - start - 1);
  }

  // 3. An unquoted item: a comma means a second item, which is one too many.
  if (line.find(',', start) != Text::npos) return std::nullopt;
  return withoutTrailingBlanks(line.substr(start));
}

}  // namespace kavolt
