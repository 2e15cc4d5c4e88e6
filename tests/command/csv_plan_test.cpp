// SPDX-License-Identifier: GPL-3.0-or-later
// A CHIRP list made into a plan: how many of its rows the notes name, and
// why a list gives no channel, each said only where it is so.

#include <gtest/gtest.h>

#include "command/csv_plan.hpp"
#include "support/note_lines.hpp"

namespace kavolt {
namespace {

std::string listOf(const std::vector<std::string>& rows) {
  std::string list = "Location,Name,Frequency,Duplex,Offset,Mode\n";
  for (const std::string& row : rows) list += row + "\n";
  return list;
}

// `count` rows at locations 1 on whose 70 cm frequency is no channel.
std::vector<std::string> unusableRows(int count) {
  std::vector<std::string> rows;
  for (int location = 1; location <= count; ++location) rows.push_back(std::to_string(location) + ",,430.050000,,0,FM");
  return rows;
}

std::vector<std::string> with(std::vector<std::string> rows, const std::string& row) {
  rows.push_back(row);
  return rows;
}

TEST(CsvPlan, RowNotesAndReasons) {
  struct Case {
    std::vector<std::string> rows;
    bool skipUnusable;
    std::size_t rowNotes;  // the notes that name a line
    const char* more;      // the note after them, "" for none
    const char* last;      // the last note's text
    const char* why;
  } const cases[] = {
      {unusableRows(20), false, 20, "", "no plan is written; --skip-unusable leaves those channels empty instead",
       "exactly as many refused rows as are named: no \"and 0 more\""},
      {with(unusableRows(20), "first,,145.500000,,0,FM"), false, 20, "and 1 more",
       "no plan is written; --skip-unusable leaves those channels empty instead",
       "one more than are named (a location that is no number)"},
      {with(unusableRows(2), "25,,145.500000,,0,FM"), true, 2, "",
       "no channel to make: no row at locations 1 to 20 can be a channel",
       "rows at the locations taken, all unusable: not said to be elsewhere"},
      {{"25,,145.500000,,0,FM", "30,,145.500000,,0,FM"},
       false,
       0,
       "",
       "no channel to make: none of its 2 rows is at a location from 1 to 20 (the lowest is 25); --first-location "
       "takes others",
       "every row outside the locations taken"},
  };
  for (const Case& c : cases) {
    CommandLine command;
    command.action = Action::Plan;
    command.callSign = "PA0XXX";
    command.skipUnusable = c.skipUnusable;
    const CommandOutput output = planFromCsv(listOf(c.rows), command);
    EXPECT_EQ(output.status, ExitFailure) << c.why;
    EXPECT_EQ(output.out, "") << c.why;
    std::size_t named = 0;
    std::string more;
    for (const Note& note : output.notes) {
      if (note.line > 0) ++named;
      if (note.kind == NoteKind::More) more = note.text;
    }
    EXPECT_EQ(named, c.rowNotes) << c.why << ":\n" << noteLines(output.notes);
    EXPECT_EQ(more, c.more) << c.why;
    ASSERT_FALSE(output.notes.empty()) << c.why;
    EXPECT_EQ(output.notes.back().text, c.last) << c.why;
  }
}

}  // namespace
}  // namespace kavolt
