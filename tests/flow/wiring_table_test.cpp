// SPDX-License-Identifier: GPL-3.0-or-later
// The wiring table is held to the guidance pages' text and to the address
// map: a pin, a signal or an "R" changed in one and not the other fails.
#include "flow/wiring_table.hpp"

#include <gtest/gtest.h>

#include <regex>
#include <set>
#include <string>
#include <tuple>

#include "flow/guidance_pages.hpp"
#include "plan/channel_table.hpp"
#include "support/drawing_words.hpp"

namespace kavolt::testing {
namespace {

using Wire = std::tuple<int, int, std::string, std::string, bool>;  // big, small, signal, contact, straight

std::string trimmed(const std::string& text) {
  const auto first = text.find_first_not_of(' ');
  if (first == std::string::npos) return "";
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// One entry of the page's table, "R   2--------- 1  A7 = K1": the text
// after the dashes holds the small pins and the signal.
void readEntry(int big, bool straight, const std::string& rest, std::set<Wire>& wires, std::set<int>& bare) {
  static const std::regex Entry(R"(^\s*((?:\d+\s+)*\d+)?\s*(=massa|([AD]\d+)(?: = (K\d+))?)?\s*$)");
  std::smatch match;
  ASSERT_TRUE(std::regex_match(rest, match, Entry)) << "big pin " << big << ": \"" << rest << "\"";
  if (!match[1].matched) {
    EXPECT_FALSE(straight) << "big pin " << big;
    bare.insert(big);
    return;
  }
  const std::string signal = match[2] == "=massa" ? "massa" : match[3].str();
  static const std::regex Number(R"(\d+)");
  const std::string pins = match[1].str();
  for (auto it = std::sregex_iterator(pins.begin(), pins.end(), Number); it != std::sregex_iterator(); ++it)
    wires.insert({big, std::stoi(it->str()), signal, match[4].str(), straight});
}

// The table of lines 5 to 18, each line one or two entries.
std::set<Wire> pageWires(std::set<int>& bare) {
  std::set<Wire> wires;
  const auto lines = wiringPageLines();
  static const std::regex Start(R"((\d+)-+)");
  for (std::size_t i = 4; i < 18; ++i) {
    const std::string line = lines[i];
    std::vector<std::smatch> starts;
    for (auto it = std::sregex_iterator(line.begin(), line.end(), Start); it != std::sregex_iterator(); ++it)
      starts.push_back(*it);
    EXPECT_EQ(starts.size(), 2u) << "line " << i + 1;
    bool straight = trimmed(line.substr(0, static_cast<std::size_t>(starts[0].position()))) == "R";
    for (std::size_t e = 0; e < starts.size(); ++e) {
      const std::size_t from = static_cast<std::size_t>(starts[e].position() + starts[e].length());
      const std::size_t to = e + 1 < starts.size() ? static_cast<std::size_t>(starts[e + 1].position()) : line.size();
      std::string rest = line.substr(from, to - from);
      bool nextStraight = false;
      if (e + 1 < starts.size()) {
        // The next entry's "R" stands at the end of this one.
        const std::string tail = trimmed(rest);
        if (tail.size() >= 1 && tail.back() == 'R' && (tail.size() == 1 || tail[tail.size() - 2] == ' ')) {
          nextStraight = true;
          rest = rest.substr(0, rest.rfind('R'));
        }
      }
      readEntry(std::stoi(starts[e][1].str()), straight, rest, wires, bare);
      straight = nextStraight;
    }
  }
  return wires;
}

TEST(WiringTable, HoldsEveryWireOfTheWiringPageAndNoOther) {
  std::set<int> bare;
  const std::set<Wire> fromPage = pageWires(bare);
  std::set<Wire> fromTable;
  std::set<int> wiredBigPins;
  for (const SocketWire& wire : socketWires()) {
    fromTable.insert({wire.bigPin, wire.smallPin, std::string(wire.signal), std::string(wire.contact), wire.straight});
    wiredBigPins.insert(wire.bigPin);
  }
  EXPECT_EQ(fromTable, fromPage);
  // The page lists every big pin, the unwired ones without a small pin.
  for (int pin = 1; pin <= BigSocketPins; ++pin)
    EXPECT_NE(wiredBigPins.count(pin) == 1, bare.count(pin) == 1) << "big pin " << pin;
}

TEST(WiringTable, FeedsTheSmallPinsThatLine20Names) {
  const std::string line = wiringPageLines()[19];
  static const std::regex Feed(R"(pin (\d+) = (5 V\+|\S+))");
  std::set<std::pair<int, std::string>> fromPage;
  for (auto it = std::sregex_iterator(line.begin(), line.end(), Feed); it != std::sregex_iterator(); ++it)
    fromPage.insert({std::stoi((*it)[1].str()), (*it)[2].str()});
  std::set<std::pair<int, std::string>> fromTable;
  for (const SmallSocketFeed& feed : smallSocketFeeds()) fromTable.insert({feed.smallPin, std::string(feed.signal)});
  EXPECT_EQ(fromTable, fromPage);
  EXPECT_EQ(fromPage.size(), 3u);
}

TEST(WiringTable, EverySmallPinIsWiredOrFedOnce) {
  std::multiset<int> pins;
  for (const SocketWire& wire : socketWires()) pins.insert(wire.smallPin);
  for (const SmallSocketFeed& feed : smallSocketFeeds()) pins.insert(feed.smallPin);
  for (int pin = 1; pin <= SmallSocketPins; ++pin) EXPECT_EQ(pins.count(pin), 1u) << "small pin " << pin;
}

// Blanks as the pages lay them out do not count; the words do.
std::string words(const std::string& text) {
  static const std::regex Blanks(R"(\s+)");
  return std::regex_replace(text, Blanks, " ");
}

TEST(WiringTable, EveryWordOfTheDrawingStandsOnItsPage) {
  const std::span<const char* const> pages[] = {wiringPageLines(), regulatorPageLines(), contactsPageLines()};
  for (const PageWord& word : DrawingWords) {
    ASSERT_TRUE(word.page >= 1 && word.page <= 3) << word.word;
    std::string text;
    for (const char* line : pages[word.page - 1]) text += std::string(line) + "\n";
    EXPECT_NE(words(text).find(words(std::string(word.word))), std::string::npos)
        << "\"" << word.word << "\" is not on page " << word.page;
  }
}

// The address map is the same wiring seen from the EPROM: channel k raises
// the line of contact Kk, channel k + 10 that line and A11.
TEST(WiringTable, ContactsDriveTheLinesOfTheAddressMap) {
  ChannelTable table;
  fillAddressMap(table);
  for (int contact = 1; contact <= ChannelContacts; ++contact) {
    const SocketWire* wire = contactWire(contact);
    ASSERT_NE(wire, nullptr) << "K" << contact;
    ASSERT_EQ(wire->signal[0], 'A');
    const int line = std::stoi(std::string(wire->signal.substr(1)));
    EXPECT_EQ(table.channel(contact).rxAddress, 1 << line) << "K" << contact;
    EXPECT_EQ(table.channel(contact + 10).rxAddress, (1 << line) | (1 << 11)) << "K" << contact;
  }
  EXPECT_EQ(contactWire(0), nullptr);
  EXPECT_EQ(contactWire(11), nullptr);
}

}  // namespace
}  // namespace kavolt::testing
