#include "console/screen.hpp"

namespace kavolt {

std::string Screen::rowText(int row) const {
  std::string text;
  text.reserve(ScreenColumns);
  for (const Cell& cell : cells[row - 1]) text.push_back(static_cast<char>(cell.character));
  return text;
}

std::string Screen::dumpText() const {
  std::string dump;
  for (int row = 1; row <= ScreenRows; ++row) {
    std::string line = rowText(row);
    line.erase(line.find_last_not_of(' ') + 1);
    dump += line;
    dump += '\n';
  }
  return dump;
}

std::string Screen::dumpAttributes() const {
  static constexpr char hex[] = "0123456789ABCDEF";
  std::string dump;
  for (const auto& row : cells) {
    bool blinking = false;
    for (const Cell& cell : row) {
      dump += hex[cell.attribute.foreground & 15];
      dump += hex[cell.attribute.background & 7];
      blinking |= cell.attribute.blink;
    }
    if (blinking) dump += '*';
    dump += '\n';
  }
  return dump;
}

}  // namespace kavolt
