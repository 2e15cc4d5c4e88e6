// SPDX-License-Identifier: GPL-3.0-or-later
// Writing to the screen: the owed line break in column 81, the fit test,
// scrolling of the text window, clearing and colours.

#include <gtest/gtest.h>

#include "support/console_fixture.hpp"

namespace kavolt {
namespace {

using Output = testing::ConsoleFixture;
using testing::fatalCodeOf;
using testing::screenText;

// A number prints as a sign position, its digits and a trailing blank. The label fills columns 5
// to 11, so " 1 " takes 12 to 14 and the cursor stops at 15; a second digit moves it to 16.
TEST_F(Output, ChannelLabelAndNumberLandInTheirColumns) {
  console.moveCursor(3, 5);
  console.printText("kanaal ");
  console.printNumber(1);
  EXPECT_EQ(cells(3, 5, 10), "kanaal  1 ");
  EXPECT_EQ(cursor(), std::make_pair(3, 15));

  console.moveCursor(4, 5);
  console.printText("kanaal ");
  console.printNumber(10);
  EXPECT_EQ(cells(4, 5, 11), "kanaal  10 ");
  EXPECT_EQ(cursor(), std::make_pair(4, 16));
}

// The minus replaces the leading blank, so "-7 " is three characters and leaves the cursor in
// column 4. row() gives the text without its trailing blanks, which is why the cursor is checked
// too.
TEST_F(Output, NegativeNumberHasItsSignInTheSignPosition) {
  console.printNumber(-7);
  EXPECT_EQ(row(1), "-7");
  EXPECT_EQ(cursor(), std::make_pair(1, 4));
}

// The 80th character leaves a break owed, and printLine's own line break settles it. Were both
// carried out, the cursor would end on row 7 and row 6 would be skipped.
TEST_F(Output, EightyCharacterLineOwesOneLineBreakOnly) {
  console.moveCursor(5, 1);
  console.printLine(Text(80, 'x'));
  EXPECT_EQ(row(5), Text(80, 'x'));
  EXPECT_EQ(row(6), "");
  EXPECT_EQ(cursor(), std::make_pair(6, 1));
}

// Ten characters from column 71 end in column 80, so the item stays on its row. Column 81 stands
// for the owed break: nothing moves to row 3 until another character comes.
TEST_F(Output, TextThatFitsTheRowExactlyLeavesTheLineBreakOwed) {
  console.moveCursor(2, 71);
  console.printText("0123456789");
  EXPECT_EQ(cells(2, 71, 10), "0123456789");
  EXPECT_EQ(cursor(), std::make_pair(2, 81));
  console.printText("z");  // the owed break is paid by the next character
  EXPECT_EQ(cells(3, 1, 1), "z");
  EXPECT_EQ(cursor(), std::make_pair(3, 2));
}

// From column 75 ten characters would need column 84. The item moves down whole instead of being
// split, and row 2 stays blank.
TEST_F(Output, TextThatDoesNotFitStartsOnTheNextRow) {
  console.moveCursor(2, 75);
  console.printText("0123456789");
  EXPECT_EQ(row(2), "");
  EXPECT_EQ(row(3), "0123456789");
  EXPECT_EQ(cursor(), std::make_pair(3, 11));
}

TEST_F(Output, ItemLongerThanARowRunsOnFromColumnOne) {
  console.printText(Text(100, 'a'));  // column 1: no extra break before it
  EXPECT_EQ(row(1), Text(80, 'a'));
  EXPECT_EQ(row(2), Text(20, 'a'));
}

// The digits alone would end in column 80; it is the trailing blank that sends the number to the
// next row.
TEST_F(Output, FitTestCountsTheNumbersTrailingBlank) {
  console.moveCursor(1, 78);
  console.printNumber(12);  // " 12 " needs four columns, three are left
  EXPECT_EQ(row(2), " 12");
}

TEST_F(Output, LineBreakOnRow24ScrollsTheTextWindowOnly) {
  console.setColors(14, 1);
  for (int r = 1; r <= 24; ++r) {
    console.moveCursor(r, 1);
    console.printText("row " + std::to_string(r));
  }
  console.moveCursor(25, 1);
  console.printText("status");
  // Set after the rows are filled, so that background 4 on row 24 can only come from the scroll
  // and not from the earlier text.
  console.setColors(7, 4);
  console.moveCursor(24, 10);
  console.printLine("");
  EXPECT_EQ(row(1), "row 2");
  EXPECT_EQ(row(23), "row 24");
  EXPECT_EQ(row(24), "");
  EXPECT_EQ(attributeAt(24, 1).background, 4);  // blanked in the current attribute
  EXPECT_EQ(attributeAt(24, 80).background, 4);
  EXPECT_EQ(row(25), "status");
  EXPECT_EQ(cursor(), std::make_pair(24, 1));
}

// Leaving row 25 scrolls rows 1 to 24 and puts the cursor on the freed row 24, so "top" is lost
// while "bottom" stays.
TEST_F(Output, LineBreakOnRow25GoesBackIntoTheWindow) {
  console.moveCursor(1, 1);
  console.printText("top");
  console.moveCursor(25, 1);
  console.printLine("bottom");
  EXPECT_EQ(row(25), "bottom");  // row 25 never scrolls
  EXPECT_EQ(row(1), "");        // the window scrolled once
  EXPECT_EQ(cursor(), std::make_pair(24, 1));
}

TEST_F(Output, TwentyFourRowsFitWithoutScrollingAndOneMoreScrolls) {
  console.clearScreen();
  // 23 line breaks from row 1 bring the cursor to row 24 without a scroll; the next break is the
  // first to push a row out.
  for (int i = 1; i <= 23; ++i) console.printLine("line " + std::to_string(i));
  EXPECT_EQ(cursor(), std::make_pair(24, 1));
  console.printText("line 24");
  EXPECT_EQ(row(1), "line 1");
  EXPECT_EQ(row(24), "line 24");
  console.printLine("");
  EXPECT_EQ(row(1), "line 2");
}

TEST_F(Output, ClearScreenTakesTheCurrentBackground) {
  console.printText("old");
  console.setColors(14, 9);  // background 9 is background 1
  console.clearScreen();
  for (int r = 1; r <= 25; ++r) {
    EXPECT_EQ(row(r), "");
    EXPECT_EQ(attributeAt(r, 1), (Attribute{14, 1, false}));
    EXPECT_EQ(attributeAt(r, 80), (Attribute{14, 1, false}));
  }
  EXPECT_EQ(cursor(), std::make_pair(1, 1));
}

TEST_F(Output, SetColorsChangesOnlyWhatIsWrittenAfterIt) {
  console.printText("a");
  // 30 is 16 + 14: foreground 14 with blink set.
  console.setColors(30, 6);  // 16 and up blink
  console.printText("b");
  EXPECT_EQ(attributeAt(1, 1), (Attribute{7, 0, false}));
  EXPECT_EQ(attributeAt(1, 2), (Attribute{14, 6, true}));
}

// Rows run from 1 to 25, columns from 1 to 80, foregrounds from 0 to 31 and backgrounds from 0 to
// 15. Column 81 is refused here although printing can leave the cursor there.
TEST_F(Output, OutOfRangeArgumentsAreIllegalFunctionCalls) {
  struct Case {
    int first, second;
  };
  for (Case c : {Case{26, 1}, Case{1, 81}, Case{0, 5}, Case{1, 0}})
    EXPECT_EQ(fatalCodeOf([&] { console.moveCursor(c.first, c.second); }), ErrorCode::IllegalFunctionCall)
        << c.first << ',' << c.second;
  for (Case c : {Case{32, 0}, Case{-1, 0}, Case{7, 16}, Case{7, -1}})
    EXPECT_EQ(fatalCodeOf([&] { console.setColors(c.first, c.second); }), ErrorCode::IllegalFunctionCall)
        << c.first << ',' << c.second;
  console.moveCursor(25, 1);  // the bottom row is reachable
  console.setColors(31, 15);
  EXPECT_EQ(cursor(), std::make_pair(25, 1));
}

TEST_F(Output, BeepRingsTheBellAndLeavesTheScreen) {
  console.printText("x");
  // A copy, so that later changes to the console's screen cannot alter what it is compared with.
  const Screen before = console.screen();
  console.beep();
  EXPECT_EQ(terminal.bells(), 1);
  EXPECT_EQ(screenText(console.screen()), screenText(before));
  EXPECT_EQ(screenText(terminal.presented()), screenText(before));  // the bell sounds over the current screen
}

TEST_F(Output, CursorIsHiddenOutsideInput) {
  console.printText("x");
  console.pollKey();
  EXPECT_FALSE(terminal.presented().cursorVisible);
}

}  // namespace
}  // namespace kavolt
