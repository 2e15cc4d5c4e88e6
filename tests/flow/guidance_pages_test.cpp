// SPDX-License-Identifier: GPL-3.0-or-later
#include "flow/guidance_pages.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <string>
#include <vector>

#include "support/console_fixture.hpp"

namespace kavolt::testing {
namespace {

using std::chrono::seconds;

// Checks the three guidance pages, each of which draws its lines and then waits for one key. The
// scripted terminal has a clock of its own, so a test tells from now() which key ended a page.
// Keys must be scripted before a page is shown, since a wait with none left throws
// ScriptExhausted. The wiring page sets yellow on blue itself, while the regulator and contacts
// pages draw in the colours they find, so tests that show those alone choose the colours first
// when they matter.
class GuidancePagesTest : public ConsoleFixture {
 protected:
  // Full-width rows are compared, so remains of older text behind a short line make the test fail.
  static std::string padded(const char* line) {
    std::string text = line;
    text.resize(ScreenColumns, ' ');
    return text;
  }
  // What a screen of the call-sign prompt leaves behind, in 7 on 0.
  void fillWithOlderText() {
    for (int i = 0; i < 30; ++i) console.printLine("older text that the page must clear away");
  }
  // ASSERT leaves this helper at the first wrong cell, giving one message instead of up to 2000;
  // the calling test goes on.
  void expectAllRowsIn(Attribute expected) const {
    for (int r = 1; r <= ScreenRows; ++r)
      for (int c = 1; c <= ScreenColumns; ++c)
        ASSERT_EQ(console.screen().at(r, c).attribute, expected) << "row " << r << ", column " << c;
  }
};

constexpr Attribute YellowOnBlue{14, 1, false};

// The character counts each line must have; a lost or added blank shows here.
TEST(GuidancePageLines, EveryLineHasItsCharacterCount) {
  struct Page {
    const char* name;
    std::span<const char* const> lines;
    std::vector<std::size_t> lengths;
  };
  const Page pages[] = {
      {"wiring", wiringPageLines(), {65, 65, 0, 61, 59, 59, 60, 59, 59, 59, 55, 55,
                                     55, 55, 55, 55, 55, 55, 0, 56, 65, 48, 49, 44}},
      {"regulator", regulatorPageLines(), {32, 16, 16, 33, 33, 30, 54, 49, 35, 60, 0, 71,
                                           53, 70, 70, 70, 52, 68, 72, 74, 28, 73, 59}},
      {"contacts", contactsPageLines(), {0, 70, 49, 67, 42, 67, 70, 70, 69, 0, 42, 42,
                                         68, 70, 26, 70, 70, 69, 67, 21, 73, 71, 56}},
  };
  for (const Page& page : pages) {
    // Has to be an ASSERT, as the loop below uses one index for both lists.
    ASSERT_EQ(page.lines.size(), page.lengths.size()) << page.name;
    for (std::size_t i = 0; i < page.lines.size(); ++i) {
      EXPECT_EQ(std::strlen(page.lines[i]), page.lengths[i]) << page.name << " line " << i + 1;
      // Only codes 32 to 126 pass, so a tab or a letter of several bytes is caught, whether char
      // is signed or not.
      for (const char* c = page.lines[i]; *c != '\0'; ++c)
        EXPECT_TRUE(*c >= 32 && *c < 127) << page.name << " line " << i + 1 << " holds code " << int(*c);
    }
  }
}

TEST_F(GuidancePagesTest, WiringPageFillsTwentyFourRowsWithoutScrolling) {
  fillWithOlderText();
  // The key waits in the script beforehand; without it the call would throw instead of returning.
  terminal.press(characterKey('x'));
  showWiringPage(console);

  EXPECT_EQ(wholeRow(1), padded("          Aansluitingen 2732 eprom op de  PROM-voet van de  KF161"));
  EXPECT_EQ(wholeRow(3), padded(""));
  EXPECT_EQ(wholeRow(7), padded("  R   3--------- 2  A6 = K2          R   17--------- 14  D4 "));
  EXPECT_EQ(wholeRow(19), padded(""));
  EXPECT_EQ(wholeRow(24), padded("A11 wordt gebruikt voor 20 kanaalschakelaar."));
  const auto lines = wiringPageLines();
  for (int r = 1; r <= 24; ++r) EXPECT_EQ(wholeRow(r), padded(lines[static_cast<std::size_t>(r - 1)])) << "row " << r;
  EXPECT_EQ(wholeRow(25), padded(""));
  // The last line has 44 characters and no line end follows it, so the cursor stays right behind
  // it in column 45.
  EXPECT_EQ(cursor(), std::make_pair(24, 45));
  expectAllRowsIn(YellowOnBlue);
  // The colours must stay in force after the page, because the next two pages rely on them.
  EXPECT_EQ(console.attribute(), YellowOnBlue);
  EXPECT_TRUE(terminal.allKeysRead());
}

TEST_F(GuidancePagesTest, RegulatorAndContactsPagesFillRowsOneToTwentyThree) {
  struct Case {
    const char* name;
    void (*show)(Console&);
    std::span<const char* const> lines;
  };
  const Case cases[] = {{"regulator", showRegulatorPage, regulatorPageLines()},
                        {"contacts", showContactsPage, contactsPageLines()}};
  for (const Case& page : cases) {
    SCOPED_TRACE(page.name);
    // These pages set no colours, so the test provides the ones the wiring page would have left.
    console.setColors(14, 1);
    fillWithOlderText();
    terminal.press(characterKey(' '));
    page.show(console);
    for (int r = 1; r <= 23; ++r) EXPECT_EQ(wholeRow(r), padded(page.lines[static_cast<std::size_t>(r - 1)])) << "row " << r;
    EXPECT_EQ(wholeRow(24), padded(""));
    EXPECT_EQ(wholeRow(25), padded(""));
    // Unlike the wiring page, these end their last line, so the cursor is at the start of row 24.
    EXPECT_EQ(cursor(), std::make_pair(24, 1));
    expectAllRowsIn(YellowOnBlue);
  }
  // The screen still holds the contacts page, the last case of the loop; a new case after it would
  // break these two checks.
  EXPECT_EQ(wholeRow(11), padded("                           DE EPROM - FILE"));
  EXPECT_EQ(wholeRow(17), padded(" door U gewenste Eprom te programmeren, tevens staat op het einde van "));
}

TEST_F(GuidancePagesTest, LaterPagesKeepTheColoursInForce) {
  // Green on cyan differs from the wiring page's colours, so a page that set yellow on blue itself
  // would fail.
  console.setColors(2, 3);
  terminal.press(characterKey(' '));
  terminal.press(characterKey(' '));
  showRegulatorPage(console);
  expectAllRowsIn(Attribute{2, 3, false});
  showContactsPage(console);
  expectAllRowsIn(Attribute{2, 3, false});
}

TEST_F(GuidancePagesTest, TwoKeysTypedAtOnceEndPagesOneAndTwo) {
  terminal.type("ab");
  terminal.press(characterKey('c'), seconds(5));
  showWiringPage(console);
  // The clock has not moved: "a" was there already and ended the page at once.
  EXPECT_EQ(terminal.now(), seconds(0));
  showRegulatorPage(console);
  EXPECT_EQ(terminal.now(), seconds(0)) << "page 2 had to wait for a key that was typed ahead";
  // Page 2 was drawn before its wait ended.
  EXPECT_EQ(terminal.presented().rowText(1), padded(regulatorPageLines()[0]));
  // Page 2 took only "b"; the "c" due after 5 seconds is still to come, and page 3 has to wait for
  // it.
  EXPECT_FALSE(terminal.allKeysRead());
  showContactsPage(console);
  EXPECT_EQ(terminal.now(), seconds(5));
  EXPECT_TRUE(terminal.allKeysRead());
}

TEST_F(GuidancePagesTest, PageWaitsUntilAKeyComesAndTakesOnlyThatOne) {
  terminal.press(characterKey('a'), seconds(3));
  showContactsPage(console);
  EXPECT_EQ(terminal.now(), seconds(3));
  EXPECT_TRUE(terminal.allKeysRead());
  // With no key left, the next page's wait does not end by itself.
  EXPECT_THROW(showRegulatorPage(console), ScriptExhausted);
}

TEST_F(GuidancePagesTest, AnyKeyEndsTheWaitAndIsTakenWhole) {
  // Plain characters, control keys and keys with a scan code, since each kind could leave
  // something behind in its own way.
  const Key keys[] = {characterKey('q'), keys::Enter, keys::Escape, keys::Backspace,
                      keys::function(1), keys::Up, keys::Delete, keys::CtrlEnd};
  for (const Key& key : keys) {
    SCOPED_TRACE(::testing::Message() << "character " << int(key.character) << ", scan code " << int(key.scanCode));
    terminal.press(key);
    waitForKey(console);
    EXPECT_TRUE(console.pollKey().empty()) << "part of the key was left waiting";
  }
}

TEST_F(GuidancePagesTest, ExtendedKeyEndsOnePageOnly) {
  terminal.press(keys::function(10));
  terminal.press(characterKey('x'), seconds(2));
  showWiringPage(console);
  EXPECT_EQ(terminal.now(), seconds(0));
  showRegulatorPage(console);
  // Page 2 ends with the "x" after 2 seconds. Had F10 left a part of itself waiting, the page
  // would have ended at 0.
  EXPECT_EQ(terminal.now(), seconds(2));
}

}  // namespace
}  // namespace kavolt::testing
