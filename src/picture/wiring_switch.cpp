// SPDX-License-Identifier: GPL-3.0-or-later
// The wiring drawing's channel switch.

#include <cstdio>

#include "flow/wiring_table.hpp"
#include "picture/wiring_parts.hpp"
#include "plan/channel_table.hpp"

namespace kavolt::wiring {
namespace {

// Draws the rewired channel switch with its contact lines, the resistors to ground and a table of
// what each position raises. The lines and their pins come from the wiring table, while the
// table's rows are worked out from the receive addresses in the address map. Both use the same
// contact wires, so a change to the wiring shows in the drawing and the table alike. The layout
// hangs from the height of the first contact line.
constexpr SvgStroke Faint{"#888", 2, true};
constexpr SvgTextStyle TableHead{22, true, true};
constexpr SvgTextStyle TableRow{22, false, true};

// The contact that channel k's receive address raises, and whether it
// raises A11, read off the address map.
struct Position {
  // Stays 0 when no contact's address line is set in the address.
  int contact = 0;
  bool a11 = false;
};

// Wrapping the array lets switchPositions return it by value.
struct Positions {
  Position at[ChannelCount];
};

// Works backwards from each receive address to the contact whose line is high in it. The receive
// address is used because the transmit one also has A10 set, which does not come from this switch.
Positions switchPositions() {
  ChannelTable table;
  // Has to come before the loop: a fresh table holds address 0 for every channel, which would
  // match no contact.
  fillAddressMap(table);
  Positions positions;
  for (int k = 1; k <= ChannelCount; ++k) {
    const int address = table.channel(k).rxAddress;
    Position position;
    position.a11 = (address & (1 << 11)) != 0;
    for (int contact = 1; contact <= ChannelContacts; ++contact) {
      const SocketWire* wire = contactWire(contact);
      int line = 0;
      // Reads the number after the signal's first letter, so A7 gives 7; it relies on the rest
      // being digits only.
      for (const char digit : wire->signal.substr(1)) line = 10 * line + (digit - '0');
      // Channel 20 has address 2560 = 2048 + 512: bit 11 sets a11, and bit 9 picks the contact
      // wired to A9. Should several contacts match, the highest stands.
      if (address & (1 << line)) position.contact = contact;
    }
    positions.at[k - 1] = position;
  }
  return positions;
}

}  // namespace

void drawContacts(SvgDocument& svg, int top) {
  const ContactWords& words = ContactsPageWords;
  svg.textf({60, top}, Heading, "K1 - K10: %.*s", printed(words.channelSwitch), words.channelSwitch.data());

  const int first = top + 150;
  const int pitch = 46;
  // With top at 1880 and ten contacts, first is 2030 and last is 2444.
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
  // The cross sits halfway down the 80 long line to ground, marking where the track is cut.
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
    // Each tap stands 46 further right than the one before, so the vertical wires stay apart. They
    // cross the lower contact lines on the way down; only the dot marks a connection.
    const int tap = firstTap + (contact - 1) * tapPitch;
    svg.line({switchX + switchWidth, y}, {1140, y}, {signalColour(wire->signal), 4});
    svg.line({tap, y}, {tap, resistorTop}, Thin);
    dot(svg, {tap, y});
    svg.rect({tap - 12, resistorTop}, 24, 90, Outline, "#fff");
    svg.line({tap, resistorTop + 90}, {tap, rail}, Thin);
    svg.textf({1150, y + 9}, Label, "%.*s pin %d (%.*s)", printed(WiringPageWords.bigSocket),
              WiringPageWords.bigSocket.data(), wire->bigPin, printed(wire->signal), wire->signal.data());
  }
  const int lastTap = firstTap + (ChannelContacts - 1) * tapPitch;
  svg.line({firstTap, rail}, {lastTap, rail}, Thin);
  svg.textf({lastTap + 30, resistorTop + 54}, Label, "10 x %.*s", printed(words.resistor), words.resistor.data());
  // One symbol grounds the whole rail, at its middle: (620 + 1034) / 2 = 827 for ten contacts.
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
    const std::string_view raised = position.a11 ? ContactsPageWords.fiveVolt : "0";
    // The padding keeps the last column in place for K1 and K10 alike; snprintf cuts a longer row
    // to 39 characters.
    std::snprintf(row, sizeof row, "%6d K%-3d %.*s", k, position.contact, printed(raised), raised.data());
    svg.text({tableX, y}, row, TableRow);
  }
}

}  // namespace kavolt::wiring
