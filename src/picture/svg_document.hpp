// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A drawing written as plain SVG 1.1: shapes and text with presentation
// attributes, no script, no style sheet, no font or file outside it, so
// that any viewer and printer takes it. Coordinates are whole user units of
// the viewBox; the drawing's size is given in millimetres for printing.

#include <initializer_list>
#include <string>
#include <string_view>

namespace kavolt {

struct SvgPoint {
  int x = 0;
  int y = 0;
};

enum class TextAnchor { Start, Middle, End };

struct SvgTextStyle {
  int size = 20;  // user units
  bool bold = false;
  bool monospace = false;
  TextAnchor anchor = TextAnchor::Start;
  std::string_view fill = "#000";
};

struct SvgStroke {
  std::string_view colour = "#000";
  int width = 2;
  bool dashed = false;
};

class SvgDocument {
 public:
  // `unitsPerMillimetre` ties the viewBox to the printed size.
  SvgDocument(int width, int height, int unitsPerMillimetre, std::string_view title);

  void line(SvgPoint from, SvgPoint to, const SvgStroke& stroke);
  void polyline(std::initializer_list<SvgPoint> points, const SvgStroke& stroke);
  void rect(SvgPoint corner, int width, int height, const SvgStroke& stroke, std::string_view fill = "none");
  void circle(SvgPoint centre, int radius, const SvgStroke& stroke, std::string_view fill = "none");
  // `text` is any bytes: it is escaped here. An empty text draws nothing.
  void text(SvgPoint at, std::string_view text, const SvgTextStyle& style);
  // A text made as printf makes it, cut at 255 characters, then escaped.
  [[gnu::format(printf, 4, 5)]] void textf(SvgPoint at, const SvgTextStyle& style, const char* format, ...);

  // The whole document, ended by a line end.
  std::string finish() const;

 private:
  int width_;
  int height_;
  int unitsPerMillimetre_;
  std::string title_;
  std::string body_;
};

// A view's length as printf's "%.*s" takes it.
inline int printed(std::string_view text) { return static_cast<int>(text.size()); }

// `text` as XML character data and attribute value: markup characters as
// references; bytes that XML 1.0 cannot hold (control codes) as U+FFFD, and
// bytes from 128 up as the Latin-1 characters of their codes, so that no
// input makes the document unreadable.
std::string xmlEscaped(std::string_view text);

}  // namespace kavolt
