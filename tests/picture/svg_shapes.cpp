// SPDX-License-Identifier: GPL-3.0-or-later
#include "picture/svg_shapes.hpp"

#include <regex>
#include <stdexcept>

namespace kavolt::testing {
namespace {

// The space before the name keeps "width" from matching inside "stroke-width". An absent attribute
// throws, so a test stops instead of measuring a made-up value.
std::string attribute(const std::string& element, const std::string& name) {
  const std::regex value(" " + name + "=\"([^\"]*)\"");
  std::smatch found;
  if (!std::regex_search(element, found, value)) throw std::runtime_error(name + " missing in " + element);
  return found[1].str();
}

int number(const std::string& element, const std::string& name) { return std::stoi(attribute(element, name)); }

// Looks for the attribute first, because attribute() throws when it is absent. The width is read
// only when the stroke is not "none".
bool stroked(const std::string& element) {
  return element.find(" stroke=") != std::string::npos && attribute(element, "stroke") != "none" &&
         number(element, "stroke-width") > 0;
}

}  // namespace

// Shapes of one kind keep their order in the document. Text content is returned as written, with
// its escapes still in place.
SvgShapes shapesOf(const std::string& svg) {
  static const std::regex Element(R"(<(text|line|rect) ([^>]*)>(?:([^<]*)</text>)?)");
  SvgShapes shapes;
  for (auto it = std::sregex_iterator(svg.begin(), svg.end(), Element); it != std::sregex_iterator(); ++it) {
    const std::string kind = (*it)[1].str();
    // The pattern consumes the space after the element's name; it is put back so that attribute()
    // also finds the first attribute.
    const std::string element = " " + (*it)[2].str();
    if (kind == "text") {
      shapes.texts.push_back({number(element, "x"), number(element, "y"), number(element, "font-size"),
                              attribute(element, "text-anchor"), (*it)[3].str()});
    } else if (kind == "line") {
      shapes.lines.push_back(
          {number(element, "x1"), number(element, "y1"), number(element, "x2"), number(element, "y2")});
    } else {
      shapes.rects.push_back({number(element, "x"), number(element, "y"), number(element, "width"),
                              number(element, "height"), attribute(element, "fill"), stroked(element)});
    }
  }
  return shapes;
}

}  // namespace kavolt::testing
