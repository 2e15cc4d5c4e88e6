// SPDX-License-Identifier: GPL-3.0-or-later
// Prompted input: the line editor's keys, the 255-character line, the item
// taken into the field, "Redo from start" and Break.

#include <gtest/gtest.h>

#include "support/console_fixture.hpp"

namespace kavolt {
namespace {

// These tests script key presses, let the console's inputField read them, and then check the
// field, the screen and the cursor. Keys are queued before the call, because inputField returns
// only when Enter completes an accepted line; a script that runs out throws ScriptExhausted, which
// the tests also use to show that the console is waiting. Rows and columns count from 1 and a row
// has 80 columns. After Enter, output goes on in column 1 of a later row.
class InputField : public testing::ConsoleFixture {
 protected:
  FixedField field{8};

  // Returns the field's full eight characters, padding included, so expected values must carry
  // their trailing blanks.
  Text enter(const Text& prompt = "? ") {
    console.inputField(prompt, field);
    return fieldToText(field);
  }
  void press(std::initializer_list<Key> keys) {
    for (Key key : keys) terminal.press(key);
  }
};

// The prompt is 53 characters long, so typing starts in column 54, and 53 + 6 gives the row's
// length of 59.
TEST_F(InputField, PromptIsShownUnchangedAndTypingFollowsIt) {
  console.moveCursor(5, 1);
  terminal.typeLine("pa0xxx");
  FixedField callSign(6);
  console.inputField("Voer uw Call in als b.v pa0xxx  svp. Dus zonder .BIN ", callSign);
  EXPECT_EQ(cells(5, 54, 6), "pa0xxx");
  EXPECT_EQ(row(5).size(), 59u);  // no question mark, no extra blank
  EXPECT_EQ(cursor(), std::make_pair(6, 1));
  EXPECT_EQ(fieldToText(callSign), "pa0xxx");
}

TEST_F(InputField, CursorWaitsVisibleAtTheEditingPosition) {
  console.moveCursor(5, 1);
  terminal.type("ab");
  // With the script exhausted, the last frame presented is the one a user would see while the
  // console waits.
  EXPECT_THROW(enter("Call "), testing::ScriptExhausted);  // waits for a third key
  EXPECT_TRUE(terminal.presented().cursorVisible);
  EXPECT_EQ(terminal.presented().cursorRow, 5);
  EXPECT_EQ(terminal.presented().cursorColumn, 8);
  EXPECT_EQ(terminal.presented().rowText(5).substr(0, 7), "Call ab");
}

// Results show the field after Enter, not the line itself. In the Tab case the blanks fill the
// line up to 8 characters, so c becomes the ninth and is cut off by the field.
TEST_F(InputField, EditingKeys) {
  struct Case {
    const char* what;
    std::vector<Key> keys;
    Text field;
  };
  // The cast to an unsigned byte keeps codes above 127 from turning negative where char is signed.
  auto chars = [](std::string_view text) {
    std::vector<Key> keys;
    for (char c : text) keys.push_back(characterKey(static_cast<std::uint8_t>(c)));
    return keys;
  };
  auto join = [](std::initializer_list<std::vector<Key>> parts) {
    std::vector<Key> keys;
    for (const auto& part : parts) keys.insert(keys.end(), part.begin(), part.end());
    return keys;
  };
  const Case cases[] = {
      {"overwrite is the start mode", join({chars("abc"), {keys::Home}, chars("X")}), "Xbc     "},
      {"insert moves the rest right", join({chars("abc"), {keys::Home, keys::Insert}, chars("X")}), "Xabc    "},
      {"Ins toggles back", join({chars("abc"), {keys::Home, keys::Insert, keys::Insert}, chars("X")}), "Xbc     "},
      {"Backspace deletes before the position", join({chars("abc"), {keys::Backspace}}), "ab      "},
      {"Backspace at the start deletes at it", join({chars("abc"), {keys::Home, keys::Backspace}}), "bc      "},
      {"Del deletes at the position", join({chars("abc"), {keys::Left, keys::Left, keys::Delete}}), "ac      "},
      {"Del at the end does nothing", join({chars("abc"), {keys::Delete}}), "abc     "},
      {"Left stops at the start", join({chars("ab"), {keys::Left, keys::Left, keys::Left}, chars("X")}), "Xb      "},
      {"Right at the end types a blank", join({chars("ab"), {keys::Right}, chars("c")}), "ab c    "},
      {"Right at the end of the item only", join({chars("abc"), {keys::Right}}), "abc     "},
      {"End goes behind the last character", join({chars("abc"), {keys::Home, keys::End}, chars("d")}), "abcd    "},
      {"Ctrl+End cuts the rest", join({chars("abcdef"), {keys::Home, keys::Right, keys::CtrlEnd}}), "a       "},
      {"Esc erases the whole line", join({chars("abc"), {keys::Escape}, chars("xy")}), "xy      "},
      {"Tab types blanks to a multiple of 8", join({chars("ab"), {keys::Tab}, chars("c")}), "ab      "},
      {"Up, Down and F1 change nothing", join({chars("ab"), {keys::Up, keys::Down, keys::function(1)}, chars("c")}),
       "abc     "},
      {"control characters are refused", join({chars("a"), {characterKey(1), characterKey(26)}, chars("b")}),
       "ab      "},
      {"upper-half PC characters are typed", join({chars("a"), {characterKey(0xE3)}}), "a\xE3      "},
  };
  for (const Case& c : cases) {
    // A terminal and console for each case keep keys, insert mode and screen contents from
    // carrying over to the next.
    testing::ScriptedTerminal script;
    Console local(script);
    for (Key key : c.keys) script.press(key);
    script.press(keys::Enter);
    FixedField eight(8);
    local.inputField("", eight);
    EXPECT_EQ(fieldToText(eight), c.field) << c.what;
  }
}

// The first Tab fills positions 3 to 8, so c is character 9; the second fills up to 16, so d is
// character 17. Three blanks then pad the field to 20.
TEST_F(InputField, TabStopsCountFromTheStartOfTheLine) {
  FixedField wide(20);
  terminal.type("ab");
  press({keys::Tab});
  terminal.type("c");
  press({keys::Tab});
  terminal.typeLine("d");
  console.inputField("Prompt: ", wide);  // the prompt's length does not matter
  EXPECT_EQ(fieldToText(wide), "ab      c       d   ");
}

TEST_F(InputField, RefusedKeysBeep) {
  terminal.type("a");
  press({keys::Up, characterKey(2)});
  terminal.typeLine("");
  enter();
  EXPECT_EQ(terminal.bells(), 2);
}

// The three beeps are the 256th x, the blank that Right would add, and the y inserted into a full
// line. Overwriting does not lengthen the line, so z replaces the first x and 254 remain.
TEST_F(InputField, LineHoldsAtMost255Characters) {
  FixedField wide(300);
  terminal.type(Text(256, 'x'));
  press({keys::Right});  // would add a blank
  press({keys::Home, keys::Insert});
  terminal.type("y");  // insert mode at a full line
  press({keys::Insert});
  terminal.typeLine("z");  // overwrite still works
  console.inputField("", wide);
  EXPECT_EQ(terminal.bells(), 3);
  EXPECT_EQ(fieldToText(wide), "z" + Text(254, 'x') + Text(45, ' '));
}

// The prompt takes columns 71 and 72, eight letters fill the row and seven run on to row 11. Six
// Backspaces leave nine letters, so one stays on row 11 and the other six cells must be blanked.
TEST_F(InputField, LongLineRunsOnAndShortenedLineIsBlanked) {
  console.moveCursor(10, 71);
  terminal.type(Text(15, 'a'));
  press({keys::Backspace, keys::Backspace, keys::Backspace, keys::Backspace, keys::Backspace, keys::Backspace});
  terminal.typeLine("");
  enter("> ");
  EXPECT_EQ(cells(10, 71, 10), "> aaaaaaaa");
  EXPECT_EQ(row(11), "a");  // the rest of the 15 were blanked again
  EXPECT_EQ(cursor(), std::make_pair(12, 1));
}

// Nine letters fit beside the prompt and eleven need another row, which scrolls the window once.
// The line break after Enter scrolls it again, so the line ends up on rows 22 and 23.
TEST_F(InputField, LineGrowingPastRow24ScrollsTheWindow) {
  console.moveCursor(1, 1);
  console.printText("first");
  console.moveCursor(24, 70);
  terminal.typeLine(Text(20, 'b'));
  enter("> ");
  EXPECT_EQ(row(1), "");  // "first" scrolled off
  EXPECT_EQ(cells(22, 70, 11), "> " + Text(9, 'b'));
  EXPECT_EQ(row(23), Text(11, 'b'));
  EXPECT_EQ(cursor(), std::make_pair(24, 1));
}

// The empty line begins at row 4, column 1, where the blank under the cursor wipes out the y.
// Enter then moves on from row 4 to row 5.
TEST_F(InputField, PromptEndingInColumn80StartsTheLineOnTheNextRow) {
  console.moveCursor(3, 75);
  console.printText("x");  // something under the cell that gets blanked
  console.moveCursor(4, 1);
  console.printText("y");
  console.moveCursor(3, 75);
  terminal.typeLine("");
  enter("123456");
  EXPECT_EQ(cells(3, 75, 6), "123456");
  EXPECT_EQ(row(4), "");
  EXPECT_EQ(cursor(), std::make_pair(5, 1));
}

// Four letters fit on row 2 and six run on to row 3; Home takes the editing position back to row
// 2.
TEST_F(InputField, EnterOnTheFirstRowOfARunOnLine) {
  console.moveCursor(2, 75);
  terminal.type(Text(10, 'c'));
  press({keys::Home});
  terminal.typeLine("");
  enter("> ");
  // The line break starts from row 2, so output goes on where the line runs on.
  EXPECT_EQ(cursor(), std::make_pair(3, 1));
}

// Prompt and text fill exactly 80 columns. The move to the next row after column 80 and the line
// break of Enter count as one, so the cursor is on row 3 and not on row 4.
TEST_F(InputField, OwedBreakAfterAFullRowIsPaidOnce) {
  console.moveCursor(2, 1);
  terminal.typeLine(Text(78, 'd'));
  enter("> ");
  EXPECT_EQ(row(2), "> " + Text(78, 'd'));
  EXPECT_EQ(cursor(), std::make_pair(3, 1));
}

// Blanks around the item are dropped before it is cut or padded to eight. An empty line overwrites
// the field with blanks, so the earlier "abc" does not survive.
TEST_F(InputField, ItemIsCutOrPaddedIntoTheField) {
  terminal.typeLine("1234567890");
  EXPECT_EQ(enter(), "12345678");
  terminal.typeLine("   abc   ");
  EXPECT_EQ(enter(), "abc     ");
  terminal.typeLine("");
  EXPECT_EQ(enter(), "        ");
}

// An unquoted comma splits the line into two items for one field, while quotes make it part of the
// item. The second line is queued in advance, so a rejection must leave waiting keys alone, unlike
// Ctrl+C.
TEST_F(InputField, RejectedLineIsAskedForAgainBelowRedoFromStart) {
  console.moveCursor(5, 1);
  terminal.typeLine("ab,cd");
  terminal.typeLine("\"ab,cd\"");
  EXPECT_EQ(enter("Zenden "), "ab,cd   ");
  EXPECT_EQ(row(5), "Zenden ab,cd");
  EXPECT_EQ(row(6), "");
  EXPECT_EQ(row(7), "Redo from start");
  EXPECT_EQ(row(8), "Zenden \"ab,cd\"");
  EXPECT_EQ(cursor(), std::make_pair(9, 1));
}

// Home puts the cursor on the a, yet the mark must appear behind the f and leave the typed text
// readable.
TEST_F(InputField, CtrlCAbandonsWithBreakAfterTheLine) {
  console.moveCursor(5, 1);
  terminal.type("abcdef");
  press({keys::Home, keys::CtrlC});
  terminal.type("typed ahead");
  EXPECT_THROW(enter("> "), BreakRequested);
  EXPECT_EQ(row(5), "> abcdef*Break*");
  // The keys typed ahead were discarded: the report waits for a new one.
  EXPECT_THROW(console.reportBreak(), testing::ScriptExhausted);
}

TEST_F(InputField, BreakReportWaitsForOneKey) {
  terminal.press(keys::CtrlC);
  EXPECT_THROW(enter("> "), BreakRequested);
  // Queued only after the Break has been thrown, so it is not discarded with the keys typed ahead.
  terminal.press(characterKey('q'), std::chrono::seconds(5));
  console.reportBreak();
  EXPECT_EQ(row(1), "> *Break*");
  EXPECT_EQ(row(2), "Hit any key to return to system");
  EXPECT_EQ(cursor(), std::make_pair(3, 1));
  EXPECT_TRUE(terminal.allKeysRead());
  EXPECT_TRUE(terminal.presented().cursorVisible);
}

}  // namespace
}  // namespace kavolt
