// SPDX-License-Identifier: GPL-3.0-or-later
#include "picture/wiring_drawing.hpp"

#include "flow/wiring_table.hpp"
#include "picture/wiring_parts.hpp"

namespace kavolt {
namespace {

// Units of a tenth of a millimetre.
constexpr int UnitsPerMillimetre = 10;
constexpr int Width = 1900;
constexpr int Height = 2700;
constexpr SvgTextStyle Title{48, true};

}  // namespace

// Sections draw into one shared document. drawSockets has to run first, because the right edge it
// returns places the legend and both top views.
std::string wiringDrawing() {
  SvgDocument svg(Width, Height, UnitsPerMillimetre, WiringPageWords.title);
  svg.text({60, 80}, WiringPageWords.title, Title);
  const WiringWords& words = WiringPageWords;
  svg.textf({60, 130}, wiring::Label, "%.*s = %.*s, %.*s = %.*s", printed(words.bigSocket), words.bigSocket.data(),
            printed(words.bigSocketIs), words.bigSocketIs.data(), printed(words.smallSocket), words.smallSocket.data(),
            printed(words.smallSocketIs), words.smallSocketIs.data());
  const int socketsRight = wiring::drawSockets(svg);
  wiring::drawLegend(svg, socketsRight + 150);
  wiring::drawSocketFromAbove(svg, {socketsRight + 420, 1000}, BigSocketPins, WiringPageWords.bigSocket);
  // Starts 26 lower than the big socket, one row of the top view, so small pin 1 is level with big
  // pin 2: 1026 + 26 - 8 = 1000 + 52 - 8 = 1044.
  wiring::drawSocketFromAbove(svg, {socketsRight + 680, 1026}, SmallSocketPins, WiringPageWords.smallSocket);
  wiring::drawRegulator(svg, 1300);
  // With ten contacts the resistor rail falls at 2654 and its ground symbol ends at 2694, just
  // inside Height.
  wiring::drawContacts(svg, 1880);
  return svg.finish();
}

}  // namespace kavolt
