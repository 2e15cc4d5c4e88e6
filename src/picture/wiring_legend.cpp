// SPDX-License-Identifier: GPL-3.0-or-later
// The wiring drawing's legend and notes, and its sockets seen from above.

#include <string_view>

#include "flow/wiring_table.hpp"
#include "picture/wiring_parts.hpp"

namespace kavolt::wiring {
namespace {

// Draws the explanatory column beside the sockets, and a top view of a socket with any even pin
// count. The legend works down the page with one running height: wire widths, signal colours,
// notes, then the small socket's feeds read from the wiring table. The top view is independent of
// that and places itself from the corner it is given.
constexpr SvgTextStyle MarkStart{26, true};
constexpr SvgTextStyle ViewName{24, true, false, TextAnchor::Middle};
constexpr SvgTextStyle ViewNumber{19, false, true};
constexpr SvgTextStyle ViewNumberEnd{19, false, true, TextAnchor::End};

}  // namespace

void drawLegend(SvgDocument& svg, int left) {
  int y = SocketTop;
  // Widths 9 and 4 repeat those wireStroke gives straight and flexible wires in the socket
  // drawing; change them together.
  svg.line({left, y}, {left + 90, y}, {"#555", 9});
  svg.textf({left + 110, y + 9}, MarkStart, "%.*s: ", printed(WiringPageWords.straightMark),
            WiringPageWords.straightMark.data());
  svg.text({left + 145, y + 9}, WiringPageWords.straightWire, Label);
  y += 50;
  svg.line({left, y}, {left + 90, y}, {"#555", 4});
  svg.text({left + 110, y + 9}, WiringPageWords.flexibleWire, Label);
  y += 60;
  struct Kind {
    std::string_view signal;
    std::string_view words;
  };
  // The first member only picks the colour through signalColour, so A0 stands for every address
  // line; the second is the text shown.
  const Kind kinds[] = {{"A0", "A0 - A11"}, {"D0", "D0 - D7"}, {WiringPageWords.ground, WiringPageWords.ground}};
  for (const Kind& kind : kinds) {
    svg.line({left, y}, {left + 90, y}, {signalColour(kind.signal), 6});
    svg.text({left + 110, y + 9}, kind.words, Label);
    y += 40;
  }
  y += 30;
  const std::string_view notes[] = {WiringPageWords.a10Use, WiringPageWords.a11Use};
  for (const std::string_view note : notes) {
    svg.text({left, y}, note, Small);
    y += 36;
  }
  y += 20;
  svg.text({left, y}, "Kleine voet:", SmallBold);
  y += 34;
  for (const SmallSocketFeed& feed : smallSocketFeeds()) {
    svg.textf({left, y}, Small, "pin %d = %.*s", feed.smallPin, printed(feed.signal), feed.signal.data());
    y += 32;
  }
}

// A socket seen from above: its notch, pin 1 at the top left, the numbers
// running down the left and back up the right.
void drawSocketFromAbove(SvgDocument& svg, SvgPoint corner, int pins, std::string_view name) {
  // An odd pin count would lose a pin here, since each row holds two.
  const int rows = pins / 2;
  const int pitch = 26;
  const int width = 150;
  svg.text({corner.x + width / 2, corner.y - 16}, name, ViewName);
  svg.rect(corner, width, rows * pitch + 10, Outline, "#f4f1e8");
  svg.circle({corner.x + width / 2, corner.y}, 16, Outline, "#fff");
  for (int row = 1; row <= rows; ++row) {
    // The first hole lies 18 below the corner and the last 18 above the bottom edge, since the box
    // is 10 taller than its rows.
    const int y = corner.y + row * pitch - 8;
    svg.circle({corner.x + 18, y}, 7, Thin, "#fff");
    svg.circle({corner.x + width - 18, y}, 7, Thin, "#fff");
    svg.textf({corner.x + 34, y + 7}, ViewNumber, "%d", row);
    // Facing numbers add up to pins + 1: with 24 pins, row 1 shows 1 and 24, row 12 shows 12 and
    // 13.
    svg.textf({corner.x + width - 34, y + 7}, ViewNumberEnd, "%d", pins + 1 - row);
  }
}

}  // namespace kavolt::wiring
