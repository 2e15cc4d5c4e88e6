// SPDX-License-Identifier: GPL-3.0-or-later
#include "picture/wiring_drawing.hpp"

#include <algorithm>
#include <cstdio>
#include <span>
#include <string>

#include "picture/svg_document.hpp"
#include "flow/wiring_table.hpp"
#include "plan/channel_table.hpp"

namespace kavolt {
namespace {

// Units of a tenth of a millimetre.
constexpr int UnitsPerMillimetre = 10;
constexpr int Width = 1900;
constexpr int Height = 2700;

constexpr SvgStroke Outline{"#000", 4};
constexpr SvgStroke Thin{"#000", 3};
constexpr SvgStroke Faint{"#888", 2, true};
constexpr int DotRadius = 7;

constexpr SvgTextStyle Title{48, true};
constexpr SvgTextStyle Heading{34, true};
constexpr SvgTextStyle Label{26};
constexpr SvgTextStyle LabelEnd{26, false, false, TextAnchor::End};
constexpr SvgTextStyle LabelMiddle{26, false, false, TextAnchor::Middle};
constexpr SvgTextStyle PinNumber{24, true, true, TextAnchor::Middle};
constexpr SvgTextStyle Mark{26, true, false, TextAnchor::Middle};
constexpr SvgTextStyle Small{22};
constexpr SvgTextStyle SmallMiddle{22, false, false, TextAnchor::Middle};
constexpr SvgTextStyle SocketName{30, true, false, TextAnchor::Middle};
constexpr SvgTextStyle MarkStart{26, true};
constexpr SvgTextStyle SmallBold{22, true};
constexpr SvgTextStyle ViewName{24, true, false, TextAnchor::Middle};
constexpr SvgTextStyle ViewNumber{19, false, true};
constexpr SvgTextStyle ViewNumberEnd{19, false, true, TextAnchor::End};
constexpr SvgTextStyle TableHead{22, true, true};
constexpr SvgTextStyle TableRow{22, false, true};

// A wire's colour tells its kind of line at a glance.
std::string_view signalColour(std::string_view signal) {
  if (signal == WiringPageWords.ground) return "#2e7d32";
  if (signal.starts_with("D")) return "#1f5fa8";
  if (signal.starts_with("A")) return "#b3261e";
  return "#c26a00";  // the supply
}

SvgStroke wireStroke(const SocketWire& wire) { return {signalColour(wire.signal), wire.straight ? 9 : 4}; }

void wireLabel(SvgDocument& svg, SvgPoint at, const SocketWire& wire, const SvgTextStyle& style) {
  if (wire.contact.empty()) svg.text(at, wire.signal, style);
  else svg.textf(at, style, "%.*s = %.*s", printed(wire.signal), wire.signal.data(), printed(wire.contact), wire.contact.data());
}

void dot(SvgDocument& svg, SvgPoint at, std::string_view colour = "#000") {
  svg.circle(at, DotRadius, {colour, 1}, colour);
}

void groundSymbol(SvgDocument& svg, SvgPoint top, bool withWord = true) {
  svg.line(top, {top.x, top.y + 20}, Thin);
  svg.line({top.x - 30, top.y + 20}, {top.x + 30, top.y + 20}, Outline);
  svg.line({top.x - 19, top.y + 30}, {top.x + 19, top.y + 30}, Outline);
  svg.line({top.x - 8, top.y + 40}, {top.x + 8, top.y + 40}, Outline);
  if (withWord) svg.text({top.x + 40, top.y + 38}, WiringPageWords.ground, Label);
}

// A resistor between two points on one horizontal or vertical line, its
// value beside it.
void resistor(SvgDocument& svg, SvgPoint from, SvgPoint to, std::string_view value) {
  const bool across = from.y == to.y;
  const SvgPoint middle{(from.x + to.x) / 2, (from.y + to.y) / 2};
  if (across) {
    svg.line(from, {middle.x - 60, middle.y}, Thin);
    svg.rect({middle.x - 60, middle.y - 18}, 120, 36, Outline, "#fff");
    svg.line({middle.x + 60, middle.y}, to, Thin);
    svg.text({middle.x, middle.y - 28}, value, LabelMiddle);
  } else {
    svg.line(from, {middle.x, middle.y - 50}, Thin);
    svg.rect({middle.x - 16, middle.y - 50}, 32, 100, Outline, "#fff");
    svg.line({middle.x, middle.y + 50}, to, Thin);
    svg.text({middle.x + 26, middle.y + 8}, value, Small);
  }
}

// --- The two sockets -------------------------------------------------------

constexpr int SocketTop = 260;
constexpr int RowPitch = 34;
constexpr int BigLabelRight = 300;
constexpr int BigBox = 320;
constexpr int BoxWidth = 64;
constexpr int BigPoint = BigBox + BoxWidth + 26;
constexpr int FirstLane = BigPoint + 40;
constexpr int LanePitch = 34;

int rowY(int row) { return SocketTop + (row - 1) * RowPitch; }

// The small socket stands in the big one shifted one row: its pins 1 to 12
// on big pins 2 to 13, 13 to 24 on 16 to 27. Each small pin is drawn in the
// row of the big pin it stands on, so that the straight wires are level.
int smallRow(int smallPin) { return smallPin <= SmallSocketPins / 2 ? smallPin + 1 : smallPin + 3; }

// Each flexible wire runs in a lane of its own. Where one wire leaves the
// big socket in the row where another reaches the small one, the leaving
// one takes the nearer lane, so that the two never share a stretch of line.
struct Lanes {
  const SocketWire* wires[BigSocketPins];
  int count = 0;
};

Lanes laneOrder() {
  Lanes lanes;
  bool taken[BigSocketPins] = {};
  const std::span<const SocketWire> wires = socketWires();
  const auto waits = [&](std::size_t candidate) {
    for (std::size_t other = 0; other < wires.size(); ++other)
      if (!taken[other] && !wires[other].straight && other != candidate &&
          wires[other].bigPin == smallRow(wires[candidate].smallPin))
        return true;
    return false;
  };
  for (bool placed = true; placed;) {
    placed = false;
    for (std::size_t candidate = 0; candidate < wires.size() && !placed; ++candidate) {
      if (taken[candidate] || wires[candidate].straight || waits(candidate)) continue;
      taken[candidate] = placed = true;
      lanes.wires[lanes.count++] = &wires[candidate];
    }
  }
  return lanes;
}

const SmallSocketFeed* feedOf(int smallPin) {
  for (const SmallSocketFeed& feed : smallSocketFeeds())
    if (feed.smallPin == smallPin) return &feed;
  return nullptr;
}

const SocketWire* firstWireOfBigPin(int pin) {
  for (const SocketWire& wire : socketWires())
    if (wire.bigPin == pin) return &wire;
  return nullptr;
}

const SocketWire* wireOfSmallPin(int pin) {
  for (const SocketWire& wire : socketWires())
    if (wire.smallPin == pin) return &wire;
  return nullptr;
}

// Where a small socket pin that no big pin feeds gets its voltage.
void feedSource(SvgDocument& svg, SvgPoint at, const SmallSocketFeed& feed) {
  static constexpr SvgTextStyle Note{20, false, false, TextAnchor::Start, "#555"};
  const RegulatorWords& words = RegulatorPageWords;
  if (feed.signal == "A10") svg.textf(at, Note, "<- %.*s", printed(words.transmitFive), words.transmitFive.data());
  else if (feed.signal == "A11") svg.text(at, "<- kanaal 11 - 20", Note);
  else svg.textf(at, Note, "<- %.*s %.*s", printed(words.regulator), words.regulator.data(), printed(words.output),
                 words.output.data());
}

void drawSocketStrip(SvgDocument& svg, int boxX, int rows, std::string_view name, std::string_view what) {
  svg.text({boxX + BoxWidth / 2, SocketTop - 60}, name, SocketName);
  svg.text({boxX + BoxWidth / 2, SocketTop - 30}, what, SmallMiddle);
  svg.rect({boxX, rowY(1) - RowPitch / 2}, BoxWidth, rows * RowPitch, Outline, "#f4f1e8");
}

int drawSockets(SvgDocument& svg) {
  const Lanes lanes = laneOrder();
  const int smallPoint = FirstLane + lanes.count * LanePitch + 20;
  const int smallBox = smallPoint + 26;

  drawSocketStrip(svg, BigBox, BigSocketPins, WiringPageWords.bigSocket, "PROM-voet KF161");
  svg.rect({smallBox, rowY(2) - RowPitch / 2}, BoxWidth, 12 * RowPitch, Outline, "#f4f1e8");
  svg.rect({smallBox, rowY(16) - RowPitch / 2}, BoxWidth, 12 * RowPitch, Outline, "#f4f1e8");
  svg.text({smallBox + BoxWidth / 2, SocketTop - 60}, WiringPageWords.smallSocket,
           {30, true, false, TextAnchor::Middle});
  svg.text({smallBox + BoxWidth / 2, SocketTop - 30}, "EPROM voet 2732", SmallMiddle);

  for (int pin = 1; pin <= BigSocketPins; ++pin) {
    const int y = rowY(pin);
    svg.textf({BigBox + BoxWidth / 2, y + 8}, PinNumber, "%d", pin);
    const SocketWire* wire = firstWireOfBigPin(pin);
    if (!wire) continue;
    svg.line({BigBox + BoxWidth, y}, {BigPoint, y}, Thin);
    wireLabel(svg, {BigLabelRight, y + 9}, *wire, LabelEnd);
    if (wire->straight) svg.text({BigLabelRight - 150, y + 9}, WiringPageWords.straightMark, Mark);
  }
  for (int pin = 1; pin <= SmallSocketPins; ++pin) {
    const int y = rowY(smallRow(pin));
    svg.textf({smallBox + BoxWidth / 2, y + 8}, PinNumber, "%d", pin);
    svg.line({smallPoint, y}, {smallBox, y}, Thin);
    const SocketWire* wire = wireOfSmallPin(pin);
    const SmallSocketFeed* feed = feedOf(pin);
    svg.text({smallBox + BoxWidth + 16, y + 9}, wire ? wire->signal : feed ? feed->signal : "", Label);
    if (feed) feedSource(svg, {smallBox + BoxWidth + 90, y + 8}, *feed);
  }

  for (const SocketWire& wire : socketWires()) {
    if (!wire.straight) continue;
    const int y = rowY(wire.bigPin);
    svg.line({BigPoint, y}, {smallPoint, y}, wireStroke(wire));
  }
  int groundReach = BigPoint;
  for (int lane = 0; lane < lanes.count; ++lane) {
    const SocketWire& wire = *lanes.wires[lane];
    const int x = FirstLane + lane * LanePitch;
    const int from = rowY(wire.bigPin);
    const int to = rowY(smallRow(wire.smallPin));
    svg.polyline({{BigPoint, from}, {x, from}, {x, to}, {smallPoint, to}}, wireStroke(wire));
    if (wire.bigPin == 1) groundReach = std::max(groundReach, x);
  }
  // The ground wires leave pin 1 together and branch off one by one.
  for (int lane = 0; lane < lanes.count; ++lane) {
    const int x = FirstLane + lane * LanePitch;
    if (lanes.wires[lane]->bigPin == 1 && x < groundReach) dot(svg, {x, rowY(1)}, signalColour(WiringPageWords.ground));
  }
  for (int pin = 1; pin <= BigSocketPins; ++pin)
    if (firstWireOfBigPin(pin)) dot(svg, {BigPoint, rowY(pin)});
  for (int pin = 1; pin <= SmallSocketPins; ++pin) dot(svg, {smallPoint, rowY(smallRow(pin))});
  return smallBox + BoxWidth;
}

// --- The legend and the page's notes --------------------------------------

void drawLegend(SvgDocument& svg, int left) {
  int y = SocketTop;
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
  const int rows = pins / 2;
  const int pitch = 26;
  const int width = 150;
  svg.text({corner.x + width / 2, corner.y - 16}, name, ViewName);
  svg.rect(corner, width, rows * pitch + 10, Outline, "#f4f1e8");
  svg.circle({corner.x + width / 2, corner.y}, 16, Outline, "#fff");
  for (int row = 1; row <= rows; ++row) {
    const int y = corner.y + row * pitch - 8;
    svg.circle({corner.x + 18, y}, 7, Thin, "#fff");
    svg.circle({corner.x + width - 18, y}, 7, Thin, "#fff");
    svg.textf({corner.x + 34, y + 7}, ViewNumber, "%d", row);
    svg.textf({corner.x + width - 34, y + 7}, ViewNumberEnd, "%d", pins + 1 - row);
  }
}

// --- The 7805 and the A10 circuit -----------------------------------------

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
  svg.line({660, upper - 4}, {742, upper - 40}, Outline);
  svg.text({700, upper - 80}, words.reverse, LabelMiddle);
  svg.text({700, upper - 50}, words.switchWord, LabelMiddle);
  svg.line({760, upper}, {node, upper}, Thin);
  svg.line({node, upper}, {1130, upper}, {signalColour("A10"), 5});
  svg.text({1150, upper + 9}, words.transmitFive, Label);
  svg.textf({1150, upper + 43}, Label, "%.*s (%.*s pin 19)", printed(words.toA10), words.toA10.data(),
            printed(WiringPageWords.smallSocket), WiringPageWords.smallSocket.data());
  dot(svg, {node, upper});

  svg.text({60, lower + 9}, words.transmitVoltage, Label);
  resistor(svg, {190, lower}, {520, lower}, words.seriesResistor);
  // The diode, conducting towards the node.
  svg.line({520, lower}, {640, lower}, Thin);
  svg.polyline({{640, lower - 22}, {640, lower + 22}, {680, lower}, {640, lower - 22}}, Outline);
  svg.line({682, lower - 22}, {682, lower + 22}, Outline);
  svg.text({660, lower - 40}, words.diode, LabelMiddle);
  svg.line({682, lower}, {node, lower}, Thin);
  dot(svg, {node, lower});
  svg.line({node, lower}, {node, upper}, Thin);
  resistor(svg, {node, lower}, {1380, lower}, words.shuntResistor);
  groundSymbol(svg, {1380, lower});
}

// --- The channel switch ----------------------------------------------------

// The contact that channel k's receive address raises, and whether it
// raises A11, read off the address map.
struct Position {
  int contact = 0;
  bool a11 = false;
};

struct Positions {
  Position at[ChannelCount];
};

Positions switchPositions() {
  ChannelTable table;
  fillAddressMap(table);
  Positions positions;
  for (int k = 1; k <= ChannelCount; ++k) {
    const int address = table.channel(k).rxAddress;
    Position position;
    position.a11 = (address & (1 << 11)) != 0;
    for (int contact = 1; contact <= ChannelContacts; ++contact) {
      const SocketWire* wire = contactWire(contact);
      int line = 0;
      for (const char digit : wire->signal.substr(1)) line = 10 * line + (digit - '0');
      if (address & (1 << line)) position.contact = contact;
    }
    positions.at[k - 1] = position;
  }
  return positions;
}

void drawContacts(SvgDocument& svg, int top) {
  const ContactWords& words = ContactsPageWords;
  svg.textf({60, top}, Heading, "K1 - K10: %.*s", printed(words.channelSwitch), words.channelSwitch.data());

  const int first = top + 150;
  const int pitch = 46;
  const int last = first + (ChannelContacts - 1) * pitch;
  const int switchX = 300;
  const int switchWidth = 180;
  const int switchTop = first - 34;
  const int switchBottom = last + 34;
  svg.rect({switchX, switchTop}, switchWidth, switchBottom - switchTop, Outline, "#f4f1e8");
  svg.text({switchX + switchWidth / 2, switchTop - 14}, words.channelSwitch, SmallMiddle);
  // The common contacts: off ground (the track cut), onto +5 V.
  const int common = (first + last) / 2;
  svg.line({switchX, common}, {100, common}, {signalColour("+5"), 4});
  svg.line({100, common}, {100, first - 60}, {signalColour("+5"), 4});
  svg.text({60, first - 74}, words.fiveVolt, Label);
  svg.text({112, common + 30}, words.commonContacts, Small);
  const SvgPoint cut{switchX + switchWidth / 2, switchBottom + 40};
  svg.line({cut.x, switchBottom}, {cut.x, switchBottom + 80}, Faint);
  svg.line({cut.x - 14, cut.y - 14}, {cut.x + 14, cut.y + 14}, {"#b3261e", 5});
  svg.line({cut.x - 14, cut.y + 14}, {cut.x + 14, cut.y - 14}, {"#b3261e", 5});
  svg.text({cut.x + 26, cut.y + 8}, words.cutTrack, Small);
  groundSymbol(svg, {cut.x, switchBottom + 80}, false);

  // Each contact line to the big socket, and its resistor to ground below
  // all the lines.
  const int firstTap = 620;
  const int tapPitch = 46;
  const int resistorTop = last + 60;
  const int rail = resistorTop + 150;
  for (int contact = 1; contact <= ChannelContacts; ++contact) {
    const int y = first + (contact - 1) * pitch;
    const SocketWire* wire = contactWire(contact);
    svg.textf({switchX + switchWidth - 12, y + 8}, LabelEnd, "K%d", contact);
    const int tap = firstTap + (contact - 1) * tapPitch;
    svg.line({switchX + switchWidth, y}, {1140, y}, {signalColour(wire->signal), 4});
    svg.line({tap, y}, {tap, resistorTop}, Thin);
    dot(svg, {tap, y});
    svg.rect({tap - 12, resistorTop}, 24, 90, Outline, "#fff");
    svg.line({tap, resistorTop + 90}, {tap, rail}, Thin);
    svg.textf({1150, y + 9}, Label, "%.*s %d (%.*s)", printed(WiringPageWords.bigSocket),
              WiringPageWords.bigSocket.data(), wire->bigPin, printed(wire->signal), wire->signal.data());
  }
  const int lastTap = firstTap + (ChannelContacts - 1) * tapPitch;
  svg.line({firstTap, rail}, {lastTap, rail}, Thin);
  svg.textf({lastTap + 30, resistorTop + 54}, Label, "10 x %.*s", printed(words.resistor), words.resistor.data());
  groundSymbol(svg, {(firstTap + lastTap) / 2, rail});
  svg.text({1150, first - 74}, words.channelContacts, SmallBold);
  svg.text({1150, first - 44}, words.toOscillator, Small);

  // What each position of the switch raises, from the address map.
  const Positions positions = switchPositions();
  const int tableX = 1560;
  svg.text({tableX, first - 44}, "kanaal K    A11", TableHead);
  for (int k = 1; k <= ChannelCount; ++k) {
    const Position& position = positions.at[k - 1];
    const int y = first + (k - 1) * 30;
    char row[40];
    std::snprintf(row, sizeof row, "%6d K%-3d %s", k, position.contact, position.a11 ? "+5V" : "0");
    svg.text({tableX, y}, row, TableRow);
  }
}

}  // namespace

std::string wiringDrawing() {
  SvgDocument svg(Width, Height, UnitsPerMillimetre, WiringPageWords.title);
  svg.text({60, 80}, WiringPageWords.title, Title);
  const WiringWords& words = WiringPageWords;
  svg.textf({60, 130}, Label, "%.*s = %.*s, %.*s = %.*s", printed(words.bigSocket), words.bigSocket.data(),
            printed(words.bigSocketIs), words.bigSocketIs.data(), printed(words.smallSocket), words.smallSocket.data(),
            printed(words.smallSocketIs), words.smallSocketIs.data());
  const int socketsRight = drawSockets(svg);
  drawLegend(svg, socketsRight + 150);
  drawSocketFromAbove(svg, {socketsRight + 420, 1000}, BigSocketPins, WiringPageWords.bigSocket);
  drawSocketFromAbove(svg, {socketsRight + 680, 1026}, SmallSocketPins, WiringPageWords.smallSocket);
  drawRegulator(svg, 1300);
  drawContacts(svg, 1880);
  return svg.finish();
}

}  // namespace kavolt
