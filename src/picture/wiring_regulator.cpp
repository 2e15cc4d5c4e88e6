// SPDX-License-Identifier: GPL-3.0-or-later
// The wiring drawing's 7805 and A10 circuit.

#include <string_view>

#include "flow/wiring_table.hpp"
#include "picture/wiring_parts.hpp"

namespace kavolt::wiring {
namespace {

// A resistor between two points on one horizontal or vertical line, its
// value beside it.
void resistor(SvgDocument& svg, SvgPoint from, SvgPoint to, std::string_view value) {
  // Only equal heights count as horizontal; anything else is drawn as vertical, with both leads
  // meeting the body at the middle x.
  const bool across = from.y == to.y;
  const SvgPoint middle{(from.x + to.x) / 2, (from.y + to.y) / 2};
  if (across) {
    // The body is 120 long, so the ends must lie further apart than that, with from on the left.
    // From 190 to 520 the middle is 355 and the body spans 295 to 415.
    svg.line(from, {middle.x - 60, middle.y}, Thin);
    svg.rect({middle.x - 60, middle.y - 18}, 120, 36, Outline, "#fff");
    svg.line({middle.x + 60, middle.y}, to, Thin);
    svg.text({middle.x, middle.y - 28}, value, LabelMiddle);
  } else {
    // Here from must be the upper point, or the leads would run across the 100 high body.
    svg.line(from, {middle.x, middle.y - 50}, Thin);
    svg.rect({middle.x - 16, middle.y - 50}, 32, 100, Outline, "#fff");
    svg.line({middle.x, middle.y + 50}, to, Thin);
    svg.text({middle.x + 26, middle.y + 8}, value, Small);
  }
}

}  // namespace

// Stacks two circuits at fixed distances below top: the regulator at 90, then the A10 circuit with
// its switch line at 260 and its divider line at 420. For a top of 1300 these are 1390, 1560 and
// 1720.
void drawRegulator(SvgDocument& svg, int top) {
  const RegulatorWords& words = RegulatorPageWords;
  svg.textf({60, top}, Heading, "%.*s / A10", printed(words.regulator), words.regulator.data());

  const int y = top + 90;
  svg.text({60, y + 9}, words.input, Label);
  svg.line({150, y}, {330, y}, Thin);
  svg.rect({330, y - 40}, 160, 80, Outline, "#f4f1e8");
  svg.text({410, y + 10}, words.regulator, SocketName);
  svg.line({490, y}, {680, y}, Thin);
  svg.text({700, y + 9}, words.output, Label);
  groundSymbol(svg, {410, y + 40});

  // The reverse switch above, the divider below, joined at the A10 node.
  const int upper = top + 260;
  const int lower = top + 420;
  const int node = 1000;
  svg.text({60, upper + 9}, words.toFiveVolt, Label);
  svg.line({230, upper}, {640, upper}, Thin);
  svg.circle({650, upper}, 10, Thin, "#fff");
  svg.circle({750, upper}, 10, Thin, "#fff");
  // The lever ends 40 above the right contact, so the switch is shown open.
  svg.line({660, upper - 4}, {742, upper - 40}, Outline);
  svg.text({700, upper - 80}, words.reverse, LabelMiddle);
  svg.text({700, upper - 50}, words.switchWord, LabelMiddle);
  svg.line({760, upper}, {node, upper}, Thin);
  // From the node on, the line takes the colour that A10 has in the socket drawing.
  svg.line({node, upper}, {1130, upper}, {signalColour("A10"), 5});
  svg.text({1150, upper + 9}, words.transmitFive, Label);
  svg.textf({1150, upper + 43}, Label, "%.*s (%.*s pin 19)", printed(words.toA10), words.toA10.data(),
            printed(WiringPageWords.smallSocket), WiringPageWords.smallSocket.data());
  dot(svg, {node, upper});

  svg.text({60, lower + 9}, words.transmitVoltage, Label);
  resistor(svg, {190, lower}, {520, lower}, words.seriesResistor);
  // The diode, conducting towards the node.
  svg.line({520, lower}, {640, lower}, Thin);
  // The first point is repeated at the end to close the triangle; its tip points right, to the bar
  // at 682.
  svg.polyline({{640, lower - 22}, {640, lower + 22}, {680, lower}, {640, lower - 22}}, Outline);
  svg.line({682, lower - 22}, {682, lower + 22}, Outline);
  svg.text({660, lower - 40}, words.diode, LabelMiddle);
  svg.line({682, lower}, {node, lower}, Thin);
  dot(svg, {node, lower});
  // Joins the two dots, which are therefore one and the same electrical node.
  svg.line({node, lower}, {node, upper}, Thin);
  // Ties the node to ground, so A10 is low while neither the switch nor the diode feeds it.
  resistor(svg, {node, lower}, {1380, lower}, words.shuntResistor);
  groundSymbol(svg, {1380, lower});
}

}  // namespace kavolt::wiring
