// SPDX-License-Identifier: GPL-3.0-or-later
#include "flow/entry_screen.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/console_fixture.hpp"

namespace kavolt::testing {
namespace {

// Checks enterChannelPlan, which asks for a transmit and a receive entry per channel, by what it
// leaves behind: the screen, the cursor and the filled table. A test scripts its lines with
// typeEntries before the call, because the call reads them from the scripted terminal. A script
// that runs out throws ScriptExhausted, which some tests use to stop halfway and look at the
// screen. Channel k belongs on row k + 2, so channel 1 stands on row 3 and channel 20 on row 22.
std::string blanks(std::size_t count) { return std::string(count, ' '); }

class EntryScreenTest : public ConsoleFixture {
 protected:
  ChannelTable table;

  // Lines typed in entry order: tx 1, rx 1, tx 2, ...; `lines` of them in
  // all (one more for each line that is asked again), the missing ones Enter alone.
  void typeEntries(std::vector<std::string> entries, std::size_t lines = 2 * ChannelCount) {
    // Resizing fills up with empty strings, each typed as a bare Enter. It would also cut a list
    // longer than `lines`, so a test with a redo has to pass the higher count.
    entries.resize(lines);
    for (const std::string& entry : entries) terminal.typeLine(entry);
  }
  Text tx(int k) const { return fieldToText(table.channel(k).txFrequency); }
  Text rx(int k) const { return fieldToText(table.channel(k).rxFrequency); }
  // The stored form of a short entry: "T1" becomes "T1" and six blanks, and anything past 8
  // characters is cut.
  static Text assignedTo8(Text text) {
    text.resize(8, ' ');
    return text;
  }
};

TEST_F(EntryScreenTest, TypicalPlanGivesTheGoldenScreen) {
  // Thirty lines are more than the 25 rows, so old text covers the screen and any part the call
  // fails to clear shows up below.
  for (int i = 0; i < 30; ++i) console.printLine("older text in the start colours");
  typeEntries({"145.000", "145.600"});
  enterChannelPlan(console, table);

  std::string expected =
      "\n"
      "    Bij Simplex voor zenden en ontvangen de zelfde frequentie invoeren.\n"
      "    kanaal  1 Zenden 145.000" +
      blanks(6) + "Ontvangen  145.600\n";
  // The blanks bring "Ontvangen" to column 35 in every row: 20 characters and 14 blanks for a
  // one-digit channel, 21 and 13 for a two-digit one.
  for (int k = 2; k <= 9; ++k) expected += "    kanaal  " + std::to_string(k) + " Zenden" + blanks(14) + "Ontvangen\n";
  for (int k = 10; k <= 20; ++k)
    expected += "    kanaal  " + std::to_string(k) + " Zenden" + blanks(13) + "Ontvangen\n";
  expected += "\n\n\n";
  EXPECT_EQ(screenText(console.screen()), expected);
  // Each cell reads as foreground and background in hex, so E1 is 14 on 1. Blank cells count too,
  // which proves the clearing used the new colours.
  EXPECT_EQ(screenAttributes(console.screen()), [] {
    std::string rowOfYellowOnBlue;
    for (int c = 0; c < ScreenColumns; ++c) rowOfYellowOnBlue += "E1";
    std::string all;
    for (int r = 0; r < ScreenRows; ++r) all += rowOfYellowOnBlue + "\n";
    return all;
  }());
  EXPECT_EQ(cursor(), std::make_pair(23, 1));
  EXPECT_TRUE(terminal.allKeysRead());

  // The conversion ran after the last entry.
  EXPECT_EQ(fieldToText(table.channel(1).txData), charFromCode(56));
  EXPECT_EQ(fieldToText(table.channel(1).rxData), charFromCode(132));
  // Channels left empty are converted as well: blank fields still give code 9.
  for (int k = 2; k <= ChannelCount; ++k) {
    EXPECT_EQ(fieldToText(table.channel(k).txData), charFromCode(9)) << "channel " << k;
    EXPECT_EQ(fieldToText(table.channel(k).rxData), charFromCode(9)) << "channel " << k;
  }
}

// The offsets given to substr count from 0 but screen columns from 1, so offset 21 is column 22,
// where typing starts for channels 1 to 9.
TEST_F(EntryScreenTest, PromptsAndTypingStartInTheirColumns) {
  // Channels 1 to 9 only: the run stops at channel 10's transmit input,
  // which the script does not hold.
  typeEntries({"1", "2", "3", "4"}, 18);
  EXPECT_THROW(enterChannelPlan(console, table), ScriptExhausted);
  const std::string channel1 = console.screen().rowText(3);
  EXPECT_EQ(channel1.substr(4, 7), "kanaal ");
  EXPECT_EQ(channel1.substr(11, 3), " 1 ");
  EXPECT_EQ(channel1.substr(14, 7), "Zenden ");
  EXPECT_EQ(channel1.substr(21, 1), "1");
  EXPECT_EQ(channel1.substr(34, 11), "Ontvangen  ");
  EXPECT_EQ(channel1.substr(45, 1), "2");
  EXPECT_EQ(console.screen().rowText(4).substr(21, 1), "3");
  EXPECT_EQ(console.screen().rowText(4).substr(45, 1), "4");
  // Channel 10's number takes a column more: its input starts in column 23.
  EXPECT_EQ(row(12), "    kanaal  10 Zenden");
  EXPECT_EQ(cursor(), std::make_pair(12, 23));
}

// Every entry has a text of its own, so a swapped pair or a shift by one channel cannot go
// unnoticed.
TEST_F(EntryScreenTest, EachEntryLandsInItsOwnField) {
  std::vector<std::string> entries;
  for (int k = 1; k <= ChannelCount; ++k) {
    entries.push_back("T" + std::to_string(k));
    entries.push_back("R" + std::to_string(k));
  }
  typeEntries(entries);
  enterChannelPlan(console, table);
  for (int k = 1; k <= ChannelCount; ++k) {
    EXPECT_EQ(tx(k), assignedTo8("T" + std::to_string(k))) << "channel " << k;
    EXPECT_EQ(rx(k), assignedTo8("R" + std::to_string(k))) << "channel " << k;
  }
}

TEST_F(EntryScreenTest, ItemsAreCutOrPaddedToEightCharacters) {
  struct Case {
    std::string typed;
    Text stored;
  };
  // Leading blanks are dropped and inner ones kept. Quotes are removed but protect the comma,
  // which without them gets the line rejected, as the redo tests show.
  const Case cases[] = {
      {"145.01250", "145.0125"},
      {"145", "145     "},
      {"", "        "},
      {"   abc   ", "abc     "},
      {"\"1,2\"", "1,2     "},
      {"1 4 5.5", "1 4 5.5 "},
      {"1234567890123456789012345", "12345678"},
  };
  std::vector<std::string> entries;
  // Each text is typed twice, for transmit and receive, so case i lands in both fields of channel
  // i + 1.
  for (const Case& c : cases) {
    entries.push_back(c.typed);
    entries.push_back(c.typed);
  }
  typeEntries(entries);
  enterChannelPlan(console, table);
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    const int k = static_cast<int>(i) + 1;
    EXPECT_EQ(tx(k), cases[i].stored) << "typed \"" << cases[i].typed << "\"";
    EXPECT_EQ(rx(k), cases[i].stored) << "typed \"" << cases[i].typed << "\"";
  }
}

TEST_F(EntryScreenTest, ReceivePromptCoversAnOverlongTransmitEntry) {
  typeEntries({"12345678901234567890", "145.600"});
  enterChannelPlan(console, table);
  // The 20 digits fill columns 22 to 41. The receive prompt starts at column 35 and covers the
  // rest, leaving 35 - 22 = 13 of them, yet the stored field still comes from the typed line.
  EXPECT_EQ(row(3), "    kanaal  1 Zenden 1234567890123Ontvangen  145.600");
  EXPECT_EQ(tx(1), "12345678");
  EXPECT_EQ(rx(1), "145.600 ");
}

TEST_F(EntryScreenTest, EntryRunningIntoTheNextRowLeavesTheNextChannelInPlace) {
  // 59 characters reach column 80; the 60th goes to column 1 of row 4.
  typeEntries({std::string(59, '1') + "X", "145.600", "145.000", "145.000"});
  enterChannelPlan(console, table);
  // 13 digits, the 11 characters of the prompt and the 7 of "145.600" take 31 places of the 59, so
  // 28 digits stay visible up to column 80.
  EXPECT_EQ(row(3), "    kanaal  1 Zenden " + std::string(13, '1') + "Ontvangen  145.600" + std::string(59 - 31, '1'));
  // The X survives because channel 2's prompt starts at column 5 and leaves columns 1 to 4 alone.
  EXPECT_EQ(row(4), "X   kanaal  2 Zenden 145.000" + blanks(6) + "Ontvangen  145.000");
  EXPECT_EQ(row(5), "    kanaal  3 Zenden" + blanks(14) + "Ontvangen");
  EXPECT_EQ(tx(1), "11111111");
}

TEST_F(EntryScreenTest, RejectedLineIsAskedAgainAndTheNextPromptIsBackInPlace) {
  // Stops at channel 4's transmit input.
  typeEntries({"", "", "", "", "1,2", "145", "145.600"}, 7);
  EXPECT_THROW(enterChannelPlan(console, table), ScriptExhausted);
  // Typed on channel 3's row (5); then an empty row, the message and the
  // prompt again at the start of the row below it.
  EXPECT_EQ(row(5), "    kanaal  3 Zenden 1,2" + blanks(10) + "Ontvangen  145.600");
  // Channel 4 goes to its own row 6, above the message, although the redo had moved the cursor
  // down to row 8.
  EXPECT_EQ(row(6), "    kanaal  4 Zenden");
  EXPECT_EQ(row(7), "Redo from start");
  EXPECT_EQ(row(8), "Zenden 145");
  EXPECT_EQ(cursor(), std::make_pair(6, 22));
  EXPECT_EQ(tx(3), "145     ");
  EXPECT_EQ(rx(3), "145.600 ");
}

TEST_F(EntryScreenTest, LaterChannelsOverwriteWhatARedoLeftBehind) {
  // The rejected line uses up one line of the script without filling a field, hence 41 lines for
  // 40 entries.
  typeEntries({"", "", "", "", "1,2", "145", "145.600"}, 2 * ChannelCount + 1);
  enterChannelPlan(console, table);
  // Prompts write from column 5 on, so the first four letters of "Redo from start" and of "Zenden
  // 145" remain in front of channels 5 and 6.
  EXPECT_EQ(row(7), "Redokanaal  5 Zenden" + blanks(14) + "Ontvangen");
  EXPECT_EQ(row(8), "Zendkanaal  6 Zenden" + blanks(14) + "Ontvangen");
  EXPECT_EQ(row(22), "    kanaal  20 Zenden" + blanks(13) + "Ontvangen");
  EXPECT_EQ(tx(4), "        ");
}

}  // namespace
}  // namespace kavolt::testing
