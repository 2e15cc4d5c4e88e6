// SPDX-License-Identifier: GPL-3.0-or-later
// The wiring drawing's two sockets and every wire between them.

#include <algorithm>
#include <span>
#include <string_view>

#include "flow/wiring_table.hpp"
#include "picture/wiring_parts.hpp"

namespace kavolt::wiring {
namespace {

constexpr SvgTextStyle PinNumber{24, true, true, TextAnchor::Middle};
constexpr SvgTextStyle Mark{26, true, false, TextAnchor::Middle};

SvgStroke wireStroke(const SocketWire& wire) { return {signalColour(wire.signal), wire.straight ? 9 : 4}; }

void wireLabel(SvgDocument& svg, SvgPoint at, const SocketWire& wire, const SvgTextStyle& style) {
  if (wire.contact.empty()) svg.text(at, wire.signal, style);
  else
    svg.textf(at, style, "%.*s = %.*s", printed(wire.signal), wire.signal.data(), printed(wire.contact),
              wire.contact.data());
}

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
  else if (feed.signal == "A11") svg.text(at, "<- kanalen 11 - 20", Note);
  else
    svg.textf(at, Note, "<- %.*s %.*s", printed(words.regulator), words.regulator.data(), printed(words.output),
              words.output.data());
}

void drawSocketStrip(SvgDocument& svg, int boxX, int rows, std::string_view name, std::string_view what) {
  svg.text({boxX + BoxWidth / 2, SocketTop - 60}, name, SocketName);
  svg.text({boxX + BoxWidth / 2, SocketTop - 30}, what, SmallMiddle);
  svg.rect({boxX, rowY(1) - RowPitch / 2}, BoxWidth, rows * RowPitch, Outline, "#f4f1e8");
}

}  // namespace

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

}  // namespace kavolt::wiring
