// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The shapes of a drawing read back from its SVG, with their places, so
// that a test can check where things stand, not only that they are there.

#include <string>
#include <vector>

namespace kavolt::testing {

struct SvgTextShape {
  int x = 0;
  int y = 0;  // the baseline
  int size = 0;
  std::string anchor;  // "start", "middle", "end"
  std::string text;    // as written, escaped
};

struct SvgLineShape {
  int x1 = 0;
  int y1 = 0;
  int x2 = 0;
  int y2 = 0;
};

struct SvgRectShape {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
  std::string fill;
  bool stroked = false;  // its outline drawn
};

struct SvgShapes {
  std::vector<SvgTextShape> texts;  // each kind in document order
  std::vector<SvgLineShape> lines;
  std::vector<SvgRectShape> rects;  // the page's white ground first
};

SvgShapes shapesOf(const std::string& svg);

}  // namespace kavolt::testing
