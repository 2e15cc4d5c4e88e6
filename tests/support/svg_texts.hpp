// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The texts of a drawing's <text> elements in document order, as a reader
// of the printed card meets them.

#include <regex>
#include <string>
#include <vector>

namespace kavolt {

inline std::vector<std::string> svgTexts(const std::string& svg) {
  static const std::regex TextElement(R"(<text [^>]*>([^<]*)</text>)");
  std::vector<std::string> found;
  for (auto it = std::sregex_iterator(svg.begin(), svg.end(), TextElement); it != std::sregex_iterator(); ++it)
    found.push_back((*it)[1].str());
  return found;
}

}  // namespace kavolt
