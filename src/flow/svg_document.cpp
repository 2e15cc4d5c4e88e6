// SPDX-License-Identifier: GPL-3.0-or-later
#include "flow/svg_document.hpp"

#include <cstdio>

namespace kavolt {
namespace {

// Builds an SVG drawing as text. The shape methods each append one finished element to a shared
// body string, so call order is paint order and later shapes cover earlier ones. finish() then
// wraps that body in the header, title and closing tag, and since it changes nothing it can be
// called again after more shapes. Coordinates are whole units; only the page size is turned into
// millimetres.
std::string number(int value) { return std::to_string(value); }

std::string strokeAttributes(const SvgStroke& stroke) {
  std::string attributes = " stroke=\"" + std::string(stroke.colour) + "\" stroke-width=\"" + number(stroke.width) +
                           "\" stroke-linecap=\"round\" stroke-linejoin=\"round\"";
  // Dashes scale with the line: width 2 gives "6 4", six units drawn and four left open.
  if (stroke.dashed)
    attributes += " stroke-dasharray=\"" + number(3 * stroke.width) + " " + number(2 * stroke.width) + "\"";
  return attributes;
}

// Millimetres with one decimal, from whole units.
std::string millimetres(int units, int unitsPerMillimetre) {
  // Adding half the divisor rounds to the nearest tenth in integer arithmetic: 128 units at 12 per
  // millimetre give (1280 + 6) / 12 = 107, written as 10.7mm.
  const int tenths = (units * 10 + unitsPerMillimetre / 2) / unitsPerMillimetre;
  return number(tenths / 10) + "." + number(tenths % 10) + "mm";
}

}  // namespace

// Makes text fit for both element content and quoted attributes, one byte at a time; the result is
// plain ASCII.
std::string xmlEscaped(std::string_view text) {
  std::string escaped;
  for (const char c : text) {
    // Where char is signed, a byte such as 0xE9 is negative and would pass for a control character
    // below.
    const auto code = static_cast<unsigned char>(c);
    switch (c) {
      case '&': escaped += "&amp;"; break;
      case '<': escaped += "&lt;"; break;
      case '>': escaped += "&gt;"; break;
      case '"': escaped += "&quot;"; break;
      case '\'': escaped += "&apos;"; break;
      default:
        // XML 1.0 forbids these control characters even as references, so the replacement
        // character stands in; tab, line feed and carriage return are allowed.
        if (code < 0x20 && c != '\t' && c != '\n' && c != '\r') {
          escaped += "&#xFFFD;";
        } else if (code >= 0x7F) {
          char reference[16];
          // Each byte is taken as its own code point: 0xE9 becomes "&#xE9;".
          std::snprintf(reference, sizeof reference, "&#x%02X;", code);
          escaped += reference;
        } else {
          escaped += c;
        }
    }
  }
  return escaped;
}

SvgDocument::SvgDocument(int width, int height, int unitsPerMillimetre, std::string_view title)
    : width_(width), height_(height), unitsPerMillimetre_(unitsPerMillimetre), title_(title) {}

void SvgDocument::line(SvgPoint from, SvgPoint to, const SvgStroke& stroke) {
  body_ += "<line x1=\"" + number(from.x) + "\" y1=\"" + number(from.y) + "\" x2=\"" + number(to.x) + "\" y2=\"" +
           number(to.y) + "\"" + strokeAttributes(stroke) + "/>\n";
}

void SvgDocument::polyline(std::initializer_list<SvgPoint> points, const SvgStroke& stroke) {
  std::string list;
  // The list is still empty at the first point, so only later ones get a space before them: "0,0
  // 10,5".
  for (const SvgPoint& point : points) list += (list.empty() ? "" : " ") + number(point.x) + "," + number(point.y);
  body_ += "<polyline points=\"" + list + "\" fill=\"none\"" + strokeAttributes(stroke) + "/>\n";
}

void SvgDocument::rect(SvgPoint corner, int width, int height, const SvgStroke& stroke, std::string_view fill) {
  body_ += "<rect x=\"" + number(corner.x) + "\" y=\"" + number(corner.y) + "\" width=\"" + number(width) +
           "\" height=\"" + number(height) + "\" fill=\"" + std::string(fill) + "\"" + strokeAttributes(stroke) +
           "/>\n";
}

void SvgDocument::circle(SvgPoint centre, int radius, const SvgStroke& stroke, std::string_view fill) {
  body_ += "<circle cx=\"" + number(centre.x) + "\" cy=\"" + number(centre.y) + "\" r=\"" + number(radius) +
           "\" fill=\"" + std::string(fill) + "\"" + strokeAttributes(stroke) + "/>\n";
}

void SvgDocument::text(SvgPoint at, std::string_view text, const SvgTextStyle& style) {
  if (text.empty()) return;
  // Indexed by the anchor's enum value, so this order must match the enum's.
  static constexpr const char* Anchors[] = {"start", "middle", "end"};
  body_ += "<text x=\"" + number(at.x) + "\" y=\"" + number(at.y) + "\" font-size=\"" + number(style.size) +
           "\" font-family=\"" + (style.monospace ? "monospace" : "sans-serif") + "\"" +
           (style.bold ? " font-weight=\"bold\"" : "") + " text-anchor=\"" + Anchors[static_cast<int>(style.anchor)] +
           "\" fill=\"" + std::string(style.fill) + "\" xml:space=\"preserve\">" + xmlEscaped(text) + "</text>\n";
}

std::string SvgDocument::finish() const {
  // The white rectangle comes before the body, so it lies beneath all the shapes.
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
         "<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.1\" width=\"" +
         millimetres(width_, unitsPerMillimetre_) + "\" height=\"" + millimetres(height_, unitsPerMillimetre_) +
         "\" viewBox=\"0 0 " + number(width_) + " " + number(height_) + "\">\n<title>" + xmlEscaped(title_) +
         "</title>\n<rect x=\"0\" y=\"0\" width=\"" + number(width_) + "\" height=\"" + number(height_) +
         "\" fill=\"#fff\"/>\n" + body_ + "</svg>\n";
}

}  // namespace kavolt
