// SPDX-License-Identifier: GPL-3.0-or-later
#include "picture/svg_document.hpp"

#include <algorithm>
#include <cstdarg>
#include <cstdio>

namespace kavolt {
namespace {

// Every element is written through one formatter: the page's module
// carries this code too, and must stay small.
// Whatever its length: a longer element is written whole, never cut.
[[gnu::format(printf, 2, 3)]] void append(std::string& out, const char* format, ...) {
  // Most elements fit this stack buffer. The first vsnprintf also returns the full length needed,
  // so a longer element is formatted once more, straight into the string.
  char buffer[512];
  va_list arguments, again;
  va_start(arguments, format);
  // The first vsnprintf uses up `arguments`, so the second pass needs its own copy, taken before
  // that call.
  va_copy(again, arguments);
  const int length = std::vsnprintf(buffer, sizeof buffer, format, arguments);
  // The buffer must also hold the ending zero byte: a length of 511 still fits, 512 takes the
  // other branch. A negative length, a formatting error, appends nothing.
  if (length > 0 && static_cast<std::size_t>(length) < sizeof buffer) {
    out.append(buffer, static_cast<std::size_t>(length));
  } else if (length > 0) {
    const std::size_t start = out.size();
    // One byte more than the text, for the zero byte vsnprintf writes; the last resize drops it
    // again.
    out.resize(start + static_cast<std::size_t>(length) + 1);
    std::vsnprintf(out.data() + start, static_cast<std::size_t>(length) + 1, format, again);
    out.resize(start + static_cast<std::size_t>(length));
  }
  va_end(again);
  va_end(arguments);
}

// Ends the element as well: the shape methods leave their tag open and must call this last, after
// their own attributes.
void appendStroke(std::string& out, const SvgStroke& stroke) {
  append(out, " stroke=\"%.*s\" stroke-width=\"%d\" stroke-linecap=\"round\" stroke-linejoin=\"round\"",
         static_cast<int>(stroke.colour.size()), stroke.colour.data(), stroke.width);
  // Dashes scale with the line: a width of 2 gives "6 4".
  if (stroke.dashed) append(out, " stroke-dasharray=\"%d %d\"", 3 * stroke.width, 2 * stroke.width);
  out += "/>\n";
}

}  // namespace

std::string xmlEscaped(std::string_view text) {
  std::string escaped;
  for (const char c : text) {
    // Where char is signed, a byte such as 0xE9 is negative and would pass for a control code
    // below 0x20.
    const auto code = static_cast<unsigned char>(c);
    switch (c) {
      case '&': escaped += "&amp;"; break;
      case '<': escaped += "&lt;"; break;
      case '>': escaped += "&gt;"; break;
      case '"': escaped += "&quot;"; break;
      case '\'': escaped += "&apos;"; break;
      default:
        // Tab, line feed and carriage return are the control codes XML 1.0 allows, so they stay.
        // From 0x7F up each byte becomes its own reference, 0xE9 giving "&#xE9;", which keeps the
        // output pure ASCII.
        if (code < 0x20 && c != '\t' && c != '\n' && c != '\r') escaped += "&#xFFFD;";
        else if (code >= 0x7F) append(escaped, "&#x%02X;", code);
        else escaped += c;
    }
  }
  return escaped;
}

SvgDocument::SvgDocument(int width, int height, int unitsPerMillimetre, std::string_view title)
    : width_(width), height_(height), unitsPerMillimetre_(unitsPerMillimetre), title_(title) {}

void SvgDocument::line(SvgPoint from, SvgPoint to, const SvgStroke& stroke) {
  append(body_, "<line x1=\"%d\" y1=\"%d\" x2=\"%d\" y2=\"%d\"", from.x, from.y, to.x, to.y);
  appendStroke(body_, stroke);
}

void SvgDocument::polyline(std::initializer_list<SvgPoint> points, const SvgStroke& stroke) {
  body_ += "<polyline points=\"";
  // Indexing by the comparison skips the format's leading space for the first point, so the list
  // reads "0,0 10,5".
  for (const SvgPoint& point : points) append(body_, &" %d,%d"[&point == points.begin()], point.x, point.y);
  body_ += "\" fill=\"none\"";
  appendStroke(body_, stroke);
}

void SvgDocument::rect(SvgPoint corner, int width, int height, const SvgStroke& stroke, std::string_view fill) {
  // A string_view need not end in a zero byte, so its length goes along with it.
  append(body_, "<rect x=\"%d\" y=\"%d\" width=\"%d\" height=\"%d\" fill=\"%.*s\"", corner.x, corner.y, width, height,
         static_cast<int>(fill.size()), fill.data());
  appendStroke(body_, stroke);
}

void SvgDocument::circle(SvgPoint centre, int radius, const SvgStroke& stroke, std::string_view fill) {
  append(body_, "<circle cx=\"%d\" cy=\"%d\" r=\"%d\" fill=\"%.*s\"", centre.x, centre.y, radius,
         static_cast<int>(fill.size()), fill.data());
  appendStroke(body_, stroke);
}

void SvgDocument::text(SvgPoint at, std::string_view text, const SvgTextStyle& style) {
  if (text.empty()) return;
  // In the order of TextAnchor, whose value is the index.
  static constexpr const char* Anchors[] = {"start", "middle", "end"};
  append(body_,
         "<text x=\"%d\" y=\"%d\" font-size=\"%d\" font-family=\"%s\"%s text-anchor=\"%s\" fill=\"%.*s\" "
         "xml:space=\"preserve\">",
         at.x, at.y, style.size, style.monospace ? "monospace" : "sans-serif",
         style.bold ? " font-weight=\"bold\"" : "", Anchors[static_cast<int>(style.anchor)],
         static_cast<int>(style.fill.size()), style.fill.data());
  body_ += xmlEscaped(text);
  body_ += "</text>\n";
}

void SvgDocument::textf(SvgPoint at, const SvgTextStyle& style, const char* format, ...) {
  char buffer[256];
  va_list arguments;
  va_start(arguments, format);
  const int length = std::vsnprintf(buffer, sizeof buffer, format, arguments);
  va_end(arguments);
  // vsnprintf returns the length before cutting, so a text of 300 characters gives 300 while the
  // buffer holds 255; the minimum keeps the view inside it.
  if (length > 0)
    text(at, std::string_view(buffer, std::min<std::size_t>(static_cast<std::size_t>(length), sizeof buffer - 1)),
         style);
}

std::string SvgDocument::finish() const {
  // Millimetres with one decimal, from whole units.
  const auto tenths = [this](int units) { return (units * 10 + unitsPerMillimetre_ / 2) / unitsPerMillimetre_; };
  std::string document;
  // Sizes are printed as whole and tenth from integers, so no locale's decimal comma gets in: 1050
  // units at 10 per millimetre make 1050 tenths, "105.0mm".
  append(document,
         "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
         "<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.1\" width=\"%d.%dmm\" height=\"%d.%dmm\" "
         "viewBox=\"0 0 %d %d\">\n<title>",
         tenths(width_) / 10, tenths(width_) % 10, tenths(height_) / 10, tenths(height_) % 10, width_, height_);
  document += xmlEscaped(title_);
  // SVG paints in document order, so the white background has to come before the body.
  append(document, "</title>\n<rect x=\"0\" y=\"0\" width=\"%d\" height=\"%d\" fill=\"#fff\"/>\n", width_, height_);
  return document + body_ + "</svg>\n";
}

}  // namespace kavolt
