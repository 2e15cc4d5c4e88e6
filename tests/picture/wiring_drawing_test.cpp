// SPDX-License-Identifier: GPL-3.0-or-later
#include "picture/wiring_drawing.hpp"

#include <gtest/gtest.h>

#include <regex>
#include <set>
#include <string>

#include "flow/wiring_table.hpp"
#include "picture/svg_document.hpp"
#include "support/drawing_words.hpp"

namespace kavolt::testing {
namespace {

// The texts of the drawing's <text> elements, as written (escaped).
std::multiset<std::string> texts(const std::string& svg) {
  static const std::regex Text(R"(<text [^>]*>([^<]*)</text>)");
  std::multiset<std::string> found;
  for (auto it = std::sregex_iterator(svg.begin(), svg.end(), Text); it != std::sregex_iterator(); ++it)
    found.insert((*it)[1].str());
  return found;
}

bool holds(const std::multiset<std::string>& texts, const std::string& wanted) {
  for (const std::string& text : texts)
    if (text.find(xmlEscaped(wanted)) != std::string::npos) return true;
  return false;
}

TEST(WiringDrawing, LabelsEveryPinAndWireOfTheTable) {
  const std::multiset<std::string> found = texts(wiringDrawing());
  // Each socket's pin numbers, in the strip and in the view from above.
  for (int pin = 1; pin <= BigSocketPins; ++pin) EXPECT_GE(found.count(std::to_string(pin)), 2u) << pin;
  for (const SocketWire& wire : socketWires()) {
    EXPECT_TRUE(holds(found, std::string(wire.signal))) << wire.signal;
    if (!wire.contact.empty()) {
      EXPECT_TRUE(found.count(std::string(wire.signal) + " = " + std::string(wire.contact))) << wire.contact;
    }
  }
  for (const SmallSocketFeed& feed : smallSocketFeeds()) EXPECT_TRUE(found.count(std::string(feed.signal)));
  for (const PageWord& word : DrawingWords) EXPECT_TRUE(holds(found, std::string(word.word))) << word.word;
  for (int contact = 1; contact <= ChannelContacts; ++contact)
    EXPECT_TRUE(found.count("K" + std::to_string(contact))) << contact;
}

// The straight wires are the thick ones, one for each "R" of the table.
TEST(WiringDrawing, DrawsTheStraightWiresThick) {
  const std::string svg = wiringDrawing();
  std::size_t straight = 0;
  for (const SocketWire& wire : socketWires()) straight += wire.straight;
  std::size_t thick = 0;
  for (std::size_t at = svg.find("<line"); at != std::string::npos; at = svg.find("<line", at + 1))
    thick += svg.compare(svg.find("stroke-width=", at), 16, "stroke-width=\"9\"") == 0;
  EXPECT_EQ(thick, straight + 1);  // and the legend's
  std::size_t marks = texts(svg).count(std::string(WiringPageWords.straightMark));
  EXPECT_EQ(marks, straight);
}

}  // namespace
}  // namespace kavolt::testing
