// SPDX-License-Identifier: GPL-3.0-or-later
// A CHIRP list made into a plan: how many of its rows the notes name, and
// why a list gives no channel, each said only where it is so.

#include <gtest/gtest.h>

#include "command/csv_plan.hpp"
#include "support/note_lines.hpp"

namespace kavolt {
namespace {

std::string listOf(const std::vector<std::string>& rows) {
  // The rows in the cases follow this column order; a change here must be made in each of them
  // too.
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

// Takes the rows by value and returns them longer, so calls can be nested; the innermost row comes
// first in the list.
std::vector<std::string> with(std::vector<std::string> rows, const std::string& row) {
  rows.push_back(row);
  return rows;
}

// Every case must fail with no output, the one with --skip-unusable included, since skipping
// leaves it no channel.
TEST(CsvPlan, RowNotesAndReasons) {
  struct Case {
    std::vector<std::string> rows;
    bool skipUnusable;
    // Rows beyond the locations taken are not named. With unusable rows at 1, 2 and 56 the count
    // is 2, though 56 still matters for the advice: --first-location 55 would take it in and be
    // refused, so --pack is proposed.
    std::size_t rowNotes;  // the notes that name a line
    const char* more;      // the note after them, "" for none
    const char* last;      // the last note's text
    const char* why;
    // By default 20 rows are named, so 21 refused rows give 20 notes and "and 1 more"; with a
    // limit of 1000 all 21 are named and that note is gone.
    std::size_t limit = MaxRowNotes;  // the rows of a kind its caller takes named
  } const cases[] = {
      {unusableRows(20), false, 20, "", "no channel to make: no row at locations 1 to 20 can be a channel",
       "exactly as many refused rows as are named: no \"and 0 more\"; --skip-unusable would make nothing either"},
      {with(unusableRows(20), "first,,145.500000,,0,FM"), false, 20, "and 1 more row that cannot be a channel",
       "no channel to make: no row at locations 1 to 20 can be a channel",
       "one more than are named (a location that is no number), and what that rest holds"},
      {with(unusableRows(20), "first,,145.500000,,0,FM"), false, 21, "",
       "no channel to make: no row at locations 1 to 20 can be a channel",
       "a caller that takes more rows named (the page, which folds them itself) gets the 21st too", 1000},
      {with(unusableRows(19), "20,,145.500000,,0,FM"), false, 19, "",
       "the list is refused; --skip-unusable leaves those channels empty instead",
       "a usable row among those taken: leaving the others empty makes a plan"},
      {with(with(with(unusableRows(2), "55,,145.500000,,0,FM"), "56,,431.000000,,0,FM"), "58,,145.600000,,0,FM"), false,
       2, "",
       "no channel to make: no row at locations 1 to 20 can be a channel; --pack takes its 2 usable rows, at "
       "locations 55 to 58, in the order of their locations",
       "a UV-5R's list with its usable rows far out, one refused among them: the first refusal names --pack, not "
       "--skip-unusable and then --first-location 55, which would be refused too"},
      {with(unusableRows(2), "55,,145.500000,,0,FM"), false, 2, "",
       "no channel to make: no row at locations 1 to 20 can be a channel; --first-location 55 takes from the first "
       "usable one",
       "the first usable location takes the list as it is"},
      {with(unusableRows(2), "25,,145.500000,,0,FM"), true, 2, "",
       "no channel to make: no row at locations 1 to 20 can be a channel; --first-location 25 takes from the first "
       "usable one",
       "rows at the locations taken, all unusable: where the usable one is, not that none is at those locations"},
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
    command.rowNoteLimit = c.limit;
    const CommandOutput output = planFromCsv(listOf(c.rows), command);
    EXPECT_EQ(output.status, ExitFailure) << c.why;
    EXPECT_EQ(output.out, "") << c.why;
    std::size_t named = 0;
    // Stays empty when no such note comes, which is what the cases with "" expect.
    std::string more;
    for (const Note& note : output.notes) {
      // Notes about the list as a whole have no line and are not counted.
      if (note.line > 0) ++named;
      if (note.kind == NoteKind::More) more = note.text;
    }
    EXPECT_EQ(named, c.rowNotes) << c.why << ":\n" << noteLines(output.notes);
    EXPECT_EQ(more, c.more) << c.why;
    // Guards the call to back() below, which needs at least one note.
    ASSERT_FALSE(output.notes.empty()) << c.why;
    EXPECT_EQ(output.notes.back().text, c.last) << c.why;
  }
}

// Of a list packed into the channels, what the channels made lose comes
// first, each kind of note counted on its own: rows left out never fold the
// tones of the channels away.
TEST(CsvPlan, WhatTheChannelsLoseComesBeforeTheRowsLeftOut) {
  // This header has other columns than listOf writes, with the tone among them, so the list is
  // built by hand.
  std::string list = "Location,Frequency,Duplex,Offset,Tone,rToneFreq\n";
  for (int location = 1; location <= 25; ++location) list += std::to_string(location) + ",433.050000,,0,,\n";
  for (int location = 30; location <= 50; ++location) list += std::to_string(location) + ",145.600000,-,0.6,Tone,88.5\n";
  CommandLine command;
  command.action = Action::Plan;
  command.callSign = "PA0XXX";
  command.pack = true;
  const CommandOutput output = planFromCsv(list, command);
  ASSERT_EQ(output.status, ExitSuccess) << noteLines(output.notes);
  // The checks below read up to index 40, so too short a list of notes must end the test here.
  ASSERT_GE(output.notes.size(), 42u) << noteLines(output.notes);
  for (std::size_t i = 0; i < 20; ++i) {
    EXPECT_EQ(output.notes[i].line, static_cast<int>(i) + 27) << noteLines(output.notes);
    EXPECT_NE(output.notes[i].text.find("tone mode Tone 88.5 Hz cannot be stored"), std::string::npos)
        << output.notes[i].text;
  }
  for (std::size_t i = 20; i < 40; ++i) {
    EXPECT_EQ(output.notes[i].line, static_cast<int>(i) - 18) << noteLines(output.notes);
    EXPECT_NE(output.notes[i].text.find("; left out"), std::string::npos) << output.notes[i].text;
  }
  EXPECT_EQ(output.notes[40].kind, NoteKind::More);
  // 25 unusable rows less the 20 named leave 5. The 21st usable row is not part of this count.
  EXPECT_EQ(output.notes[40].text, "and 5 more rows left out");
}

}  // namespace
}  // namespace kavolt
