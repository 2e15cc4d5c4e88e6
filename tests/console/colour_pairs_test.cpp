// SPDX-License-Identifier: GPL-3.0-or-later
// How PC colours become curses colour pairs, on terminals of 16, 8 and no
// colours, and how pair 0 follows the colours the screen was cleared in.

#include "console/ncurses/colour_pairs.hpp"

#include <gtest/gtest.h>

#include <set>

#include "support/colour_pairs_probe.hpp"

namespace kavolt {
namespace {

// These tests pin down three steps: turning PC colours into curses numbers, choosing a palette
// from the terminal's colours and pairs, and giving each colour combination a pair number. A
// combination's number is foreground * 8 + background, except that pair 0 is lent to the
// combination the screen was cleared in. The combination that would own number 0, black on black,
// takes the lent one's number in exchange. ColourPairs keeps the current trade as state, adopt()
// changes it and returns the definitions to send again, and coloursOf() answers according to it.
Attribute colours(int foreground, int background) {
  return Attribute{static_cast<std::uint8_t>(foreground), static_cast<std::uint8_t>(background), false};
}

// Eight backgrounds fill the low three bits, so light grey on black is 7 * 8 + 0 = 56, yellow on
// blue is 14 * 8 + 1 = 113, and the highest, 15 on 7, is 127.
constexpr int combination(int foreground, int background) { return foreground * 8 + background; }

// The two numberings swap bit 0 and bit 2, blue and red, while green and the bright bit stay put.
// Brown, 6 or binary 110, becomes 011, which is 3; light blue, 9 or 1001, becomes 1100, which is
// 12.
TEST(ColourPairs, PcColoursInCursesNumbers) {
  const struct {
    int pc;
    short curses;
    const char* why;
  } cases[] = {
      {0, 0, "black is 0 in both"},
      {1, 4, "PC blue is curses' 4"},
      {2, 2, "green keeps its bit"},
      {3, 6, "cyan: blue and green"},
      {4, 1, "PC red is curses' 1"},
      {5, 5, "magenta: red and blue, symmetric"},
      {6, 3, "brown: red and green, curses' yellow"},
      {7, 7, "light grey is 7 in both"},
      {8, 8, "dark grey: the bright bit alone"},
      {9, 12, "light blue: bright keeps bit 3"},
      {12, 9, "light red"},
      {14, 11, "yellow: bright brown"},
      {15, 15, "white"},
  };
  for (const auto& c : cases) EXPECT_EQ(cursesColour(c.pc), c.curses) << c.why;
}

// Both limits count: Sixteen needs 16 * 8 = 128 pairs and Eight needs 8 * 8 = 64. With too few
// pairs the choice falls to the next smaller palette, even when the colours would do.
TEST(ColourPairs, PaletteFromWhatTheTerminalHas) {
  const struct {
    int colours;
    int pairs;
    Palette palette;
    const char* why;
  } cases[] = {
      {256, 65536, Palette::Sixteen, "xterm-256color"},
      {16, 128, Palette::Sixteen, "just enough for 16 foregrounds on 8 backgrounds"},
      {16, 64, Palette::Eight, "16 colours, but pairs for 8 foregrounds only"},
      {8, 64, Palette::Eight, "xterm: all 64 pairs, pair 0 included"},
      {8, 63, Palette::None, "one pair short of 8 x 8"},
      {0, 0, Palette::None, "no colours at all (vt100)"},
  };
  for (const auto& c : cases) EXPECT_EQ(paletteFor(c.colours, c.pairs), c.palette) << c.why;
}

// At the start combination 56 is pair 0, so black on black is drawn with pair 56. With eight
// colours the bright bit becomes bold and the rest gives the pair: 14 on 1 is 6 on 1, pair 49, in
// bold. Dark grey on black is reduced to black on black first and then follows the trade to pair
// 56.
TEST(ColourPairs, CellsAtTheStart) {
  const struct {
    Palette palette;
    Attribute attribute;
    CellColours drawn;
    const char* why;
  } cases[] = {
      {Palette::Sixteen, colours(7, 0), {0, false}, "the start's colours are pair 0"},
      {Palette::Sixteen, colours(0, 0), {short(combination(7, 0)), false}, "black on black trades with them"},
      {Palette::Sixteen, colours(14, 1), {short(combination(14, 1)), false}, "yellow on blue: a colour of its own"},
      {Palette::Sixteen, colours(15, 4), {short(combination(15, 4)), false}, "white on red"},
      {Palette::Eight, colours(14, 1), {short(combination(6, 1)), true}, "bright is brown in bold"},
      {Palette::Eight, colours(15, 0), {0, true}, "white on black is light grey in bold: pair 0"},
      {Palette::Eight, colours(8, 0), {short(combination(7, 0)), true}, "dark grey is black in bold"},
      {Palette::Eight, colours(7, 7), {short(combination(7, 7)), false}, "light grey on light grey"},
      {Palette::None, colours(14, 1), {0, true}, "monochrome: only bright shows, as bold"},
      {Palette::None, colours(7, 0), {0, false}, "monochrome: plain text"},
  };
  // A new ColourPairs for each case keeps the trade in its starting state.
  for (const auto& c : cases) EXPECT_EQ(ColourPairs(c.palette).coloursOf(c.attribute), c.drawn) << c.why;
}

TEST(ColourPairs, EveryPairDefinedOnceAtTheStart) {
  const struct {
    Palette palette;
    std::size_t count;
    const char* why;
  } cases[] = {
      {Palette::Sixteen, 128, "16 foregrounds on 8 backgrounds"},
      {Palette::Eight, 64, "8 x 8, pair 0 among them"},
      {Palette::None, 0, "monochrome defines none"},
  };
  for (const auto& c : cases) {
    const auto pairs = ColourPairs(c.palette).allPairs();
    ASSERT_EQ(pairs.size(), c.count) << c.why;
    std::set<short> numbers;
    for (const auto& definition : pairs) numbers.insert(definition.pair);
    // Distinct numbers, together with the lowest 0 and the highest count - 1 checked below, prove
    // that the range has no gaps.
    EXPECT_EQ(numbers.size(), c.count) << c.why << ": each number once";
    // Monochrome leaves the set empty, and begin() and rbegin() of an empty set must not be
    // dereferenced.
    if (c.count == 0) continue;
    EXPECT_EQ(*numbers.begin(), 0) << c.why;
    EXPECT_EQ(*numbers.rbegin(), static_cast<short>(c.count - 1)) << c.why;
    for (const auto& definition : pairs) {
      if (definition.pair == 0) {
        EXPECT_EQ(definition, (PairDefinition{0, 7, 0})) << c.why << ": light grey on black";
      } else if (definition.pair == combination(7, 0)) {
        EXPECT_EQ(definition, (PairDefinition{short(combination(7, 0)), 0, 0})) << c.why << ": black on black";
      }
    }
  }
}

// Moving pair 0 from 56 to 113 touches exactly three definitions: pair 0 itself, 56, which returns
// to its owner, and 113, which is now free for black on black. The vector comparison also fixes
// their order. Colours are given in curses numbers, so 14 on 1 appears as 11 on 4.
TEST(ColourPairs, PairZeroTakesTheColoursTheScreenWasClearedIn) {
  ColourPairs pairs(Palette::Sixteen);
  const int yellowOnBlue = combination(14, 1);
  const auto changed = pairs.adopt(yellowOnBlue);
  const std::vector<PairDefinition> expected = {
      {0, 11, 4},                        // pair 0: yellow on blue in curses numbers
      {short(combination(7, 0)), 7, 0},  // light grey on black gets its own number back
      {short(yellowOnBlue), 0, 0},       // black on black moves to yellow on blue's number
  };
  EXPECT_EQ(changed, expected);
  EXPECT_EQ(ColourPairsProbe::screenCombination(pairs), yellowOnBlue);
  EXPECT_EQ(pairs.coloursOf(colours(14, 1)).pair, 0);
  EXPECT_EQ(pairs.coloursOf(colours(7, 0)).pair, combination(7, 0));
  EXPECT_EQ(pairs.coloursOf(colours(0, 0)).pair, yellowOnBlue);
  // Adopting the current combination again must return nothing, or unchanged pairs would be sent
  // once more.
  EXPECT_TRUE(pairs.adopt(yellowOnBlue).empty()) << "nothing to define again";
}

// Combination 0 already owns number 0, so nothing is left to trade and two definitions suffice
// instead of three. A separate entry for black on black would name pair 0 twice.
TEST(ColourPairs, AdoptingBlackOnBlackNamesOnePairOnce) {
  ColourPairs pairs(Palette::Eight);
  const auto changed = pairs.adopt(0);
  const std::vector<PairDefinition> expected = {
      {0, 0, 0},                         // pair 0: black on black
      {short(combination(7, 0)), 7, 0},  // the start's colours under their own number
  };
  EXPECT_EQ(changed, expected);
  EXPECT_EQ(pairs.coloursOf(colours(0, 0)).pair, 0);
  // And back: the trade undone.
  const std::vector<PairDefinition> back = {{0, 7, 0}, {short(combination(7, 0)), 0, 0}};
  EXPECT_EQ(pairs.adopt(StartCombination), back);
}

// Without pairs there is nothing to redefine, and the recorded combination must stay at the
// start's too.
TEST(ColourPairs, MonochromeAdoptsNothing) {
  ColourPairs pairs(Palette::None);
  EXPECT_TRUE(pairs.adopt(combination(14, 1)).empty());
  EXPECT_EQ(ColourPairsProbe::screenCombination(pairs), StartCombination);
}

// Yellow on blue in every cell gives 113 with sixteen colours and 6 * 8 + 1 = 49 with eight. A
// window larger than 80 by 25 has cells outside the PC screen, and these would change colour along
// with pair 0, so the start's combination is kept there.
TEST(ColourPairs, PairZeroFollowsTheBottomRightCellOnlyInAnExactWindow) {
  Screen screen;
  for (auto& row : screen.cells)
    for (auto& cell : row) cell.attribute = colours(14, 1);
  const struct {
    Palette palette;
    int columns;
    int rows;
    int combination;
    const char* why;
  } cases[] = {
      {Palette::Sixteen, 80, 25, combination(14, 1), "the clear's colours fill the window"},
      {Palette::Eight, 80, 25, combination(6, 1), "bright drawn in bold, so brown"},
      {Palette::Sixteen, 100, 25, StartCombination, "beyond column 80 the terminal stays as at the start"},
      {Palette::Sixteen, 80, 30, StartCombination, "below row 25 likewise"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(ColourPairs(c.palette).pairZeroCombinationFor(screen, c.columns, c.rows), c.combination) << c.why;
}

}  // namespace
}  // namespace kavolt
