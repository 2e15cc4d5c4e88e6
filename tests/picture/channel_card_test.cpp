// SPDX-License-Identifier: GPL-3.0-or-later
#include "picture/channel_card.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <regex>
#include <string>
#include <vector>

namespace kavolt::testing {
namespace {

// The texts of the card's <text> elements in document order.
std::vector<std::string> texts(const std::string& svg) {
  static const std::regex Text(R"(<text [^>]*>([^<]*)</text>)");
  std::vector<std::string> found;
  for (auto it = std::sregex_iterator(svg.begin(), svg.end(), Text); it != std::sregex_iterator(); ++it)
    found.push_back((*it)[1].str());
  return found;
}

ChannelCard sampleCard() {
  ChannelCard card;
  card.callSign = "PA0XXX";
  for (int k = 1; k <= ChannelCount; ++k) {
    CardChannel& channel = card.channels[static_cast<std::size_t>(k - 1)];
    channel.transmit = "145." + std::to_string(1000 + k) + " MHz";
    channel.receive = "145." + std::to_string(2000 + k) + " MHz";
    channel.shift = "-0." + std::to_string(3000 + k) + " MHz";
  }
  return card;
}

TEST(ChannelCard, EveryPositionInOrderWithItsThreeCells) {
  const std::vector<std::string> found = texts(channelCardDrawing(sampleCard()));
  auto at = std::find(found.begin(), found.end(), "shift");
  ASSERT_NE(at, found.end());
  for (int k = 1; k <= ChannelCount; ++k) {
    ASSERT_GE(found.end() - at, 5) << "position " << k;
    EXPECT_EQ(*++at, std::to_string(k));
    EXPECT_EQ(*++at, "145." + std::to_string(1000 + k) + " MHz");
    EXPECT_EQ(*++at, "145." + std::to_string(2000 + k) + " MHz");
    EXPECT_EQ(*++at, "-0." + std::to_string(3000 + k) + " MHz");
  }
}

TEST(ChannelCard, AnEmptyChannelIsMarkedAndShowsNoFrequency) {
  ChannelCard card = sampleCard();
  card.channels[4].empty = true;
  const std::vector<std::string> found = texts(channelCardDrawing(card));
  const auto five = std::find(found.begin(), found.end(), "5");
  ASSERT_NE(five, found.end());
  EXPECT_EQ(*(five + 1), "leeg");
  EXPECT_EQ(*(five + 2), "6");
  EXPECT_EQ(std::count(found.begin(), found.end(), "145.1005 MHz"), 0);
}

// A stamp is whatever bytes the chip holds; the card must stay a document.
TEST(ChannelCard, TheCallSignIsEscaped) {
  ChannelCard card = sampleCard();
  card.callSign = "<&\">";
  const std::string svg = channelCardDrawing(card);
  EXPECT_NE(svg.find(">&lt;&amp;&quot;&gt;</text>"), std::string::npos);
  EXPECT_NE(svg.find("<title>Kanaalkaart &lt;&amp;&quot;&gt;</title>"), std::string::npos);
}

TEST(ChannelCard, PrintsOnA6) {
  const std::string svg = channelCardDrawing(sampleCard());
  EXPECT_NE(svg.find("width=\"105.0mm\" height=\"148.0mm\" viewBox=\"0 0 1050 1480\""), std::string::npos);
}

}  // namespace
}  // namespace kavolt::testing
