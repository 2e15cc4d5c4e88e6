// SPDX-License-Identifier: GPL-3.0-or-later
// The run up to the guidance pages: introduction, call-sign prompt, the
// barred call sign and its refusal page, and how failed runs end.

#include "flow/program.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "support/screen_dump.hpp"
#include "support/scripted_terminal.hpp"

namespace kavolt {
namespace {

using namespace std::chrono_literals;
using testing::ScriptedTerminal;
using testing::screenText;

std::string trimmed(const Screen& screen, int row) { return withoutTrailingBlanks(screen.rowText(row)); }

// The first screen drawn that shows `text` on `row`.
const Screen* findScreen(const ScriptedTerminal& terminal, int row, const std::string& text) {
  const auto& history = terminal.history();
  auto found = std::find_if(history.begin(), history.end(),
                            [&](const Screen& screen) { return trimmed(screen, row) == text; });
  return found == history.end() ? nullptr : &*found;
}

const char* const RefusalRows[] = {
    "                  Voor  mensen  als U schrijf ik geen software.",
    "                  Ik verzoek U dan ook vriendelijk geen gebruik",
    "                  van dit programma te maken.",
    "",
    "                  KAVOLT",
};

TEST(Introduction, ShowsThreeLinesAndWaitsInColumn54) {
  ScriptedTerminal terminal;
  EXPECT_THROW(runProgram(terminal), testing::ScriptExhausted);
  const Screen& screen = terminal.presented();
  EXPECT_EQ(trimmed(screen, 1), "Het ingeven van uw call is nodig om een binaire file aan te maken als");
  EXPECT_EQ(trimmed(screen, 2), "b.v PA0XXX.BIN.");
  EXPECT_EQ(trimmed(screen, 3), "Met deze file kan iemand met een eprom-programmer uw 2732 programmeren");
  EXPECT_EQ(trimmed(screen, 4), "");
  EXPECT_EQ(screen.rowText(5).substr(0, 54), "Voer uw Call in als b.v pa0xxx  svp. Dus zonder .BIN  ");
  EXPECT_EQ(screen.cursorRow, 5);
  EXPECT_EQ(screen.cursorColumn, 54);
  EXPECT_TRUE(screen.cursorVisible);
  EXPECT_EQ(screen.at(5, 1).attribute, (Attribute{7, 0, false}));
}

TEST(RefusalPage, BarredCallSignInAnySpellingIsRefused) {
  // Case does not matter, only six characters count, blanks around go.
  for (const char* typed : {"n0call", "N0CALL", "N0cAlL", "n0callXYZ", "   n0call   ", "\"n0call\""}) {
    SCOPED_TRACE(typed);
    ScriptedTerminal terminal;
    terminal.typeLine(typed);
    EXPECT_EQ(runProgram(terminal), ExitRefused);  // no image: no success either
    const Screen* page = findScreen(terminal, 10, RefusalRows[0]);
    ASSERT_NE(page, nullptr);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(trimmed(*page, 10 + i), RefusalRows[i]);
    for (int row : {1, 10, 14, 25}) EXPECT_EQ(page->at(row, 80).attribute, (Attribute{14, 4, false}));
    EXPECT_EQ(terminal.bells(), 2);
    EXPECT_GE(terminal.now(), 9990ms);  // the page stayed for its ten seconds
    // The end: a cleared screen in 7 on 0 with the cursor shown.
    const Screen& last = terminal.presented();
    EXPECT_EQ(screenText(last), std::string(25, '\n'));
    EXPECT_EQ(last.at(1, 1).attribute, (Attribute{7, 0, false}));
    EXPECT_EQ(last.at(25, 80).attribute, (Attribute{7, 0, false}));
    EXPECT_TRUE(last.cursorVisible);
  }
}

TEST(RefusalPage, KeyPressEndsItEarlyAndIsLeftWaiting) {
  ScriptedTerminal terminal;
  terminal.typeLine("n0call");
  terminal.type("x", 2s);
  EXPECT_EQ(runProgram(terminal), ExitRefused);
  EXPECT_EQ(terminal.now(), 2s);
  EXPECT_TRUE(terminal.allKeysRead());  // read by the console, which then ended: it was not consumed
}

TEST(RefusalPage, NearMissesGoOnToTheGuidancePages) {
  for (const char* typed : {"n0cal", "n0 call", "m0call"}) {
    SCOPED_TRACE(typed);
    ScriptedTerminal terminal;
    terminal.typeLine(typed);
    EXPECT_THROW(runProgram(terminal), testing::ScriptExhausted);  // waiting on the first page
    EXPECT_EQ(findScreen(terminal, 10, RefusalRows[0]), nullptr);
    EXPECT_EQ(terminal.bells(), 0);
  }
}

// A call sign whose file name can never be written ends the run right
// after the prompt, before the pages, instead of after 40 entries.
TEST(CallSignFileName, RefusedNameEndsTheRunBeforeThePages) {
  struct Case {
    const char* typed;
    const char* message;
    const char* why;
  };
  const Case cases[] = {
      {"on4xy/p", "Bad file name", "the field keeps on4xy/: the name part would begin with a dot"},
      {"pa/0xx", "Path not found", "a directory PA that does not exist"},
      {"pa.0x", "Bad file name", "a dot in the call and the dot of .BIN"},
      {"", "Bad file name", "an empty call sign leaves no name before .BIN"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    ScriptedTerminal terminal;
    terminal.typeLine(c.typed);
    terminal.type("q", 1s);  // for "Hit any key"
    EXPECT_EQ(runProgram(terminal), 1);
    EXPECT_EQ(findScreen(terminal, 1, "          Aansluitingen 2732 eprom op de  PROM-voet van de  KF161"), nullptr);
    const Screen& last = terminal.presented();
    const std::string report = std::string(c.message) + " in module KAVOLT   at address ";
    EXPECT_EQ(trimmed(last, 7).substr(0, report.size()), report);
    EXPECT_EQ(trimmed(last, 9), "Hit any key to return to system");
    EXPECT_FALSE(std::filesystem::exists("PA"));
  }
}

TEST(BarredCallSign, IntegrityCheck) {
  EXPECT_TRUE(barredCallSignIntact(BarredCallSignValue));
  EXPECT_FALSE(barredCallSignIntact("N0CALM"));
  EXPECT_FALSE(barredCallSignIntact("N0CAL"));
  EXPECT_FALSE(barredCallSignIntact(""));
}

TEST(FailedRun, BreakAtThePromptEndsWithStatus1) {
  ScriptedTerminal terminal;
  terminal.type("pa0");
  terminal.press(keys::CtrlC);
  terminal.type("q", 1s);
  EXPECT_EQ(runProgram(terminal), 1);
  const Screen& last = terminal.presented();
  EXPECT_EQ(trimmed(last, 5), "Voer uw Call in als b.v pa0xxx  svp. Dus zonder .BIN pa0*Break*");
  EXPECT_EQ(trimmed(last, 6), "Hit any key to return to system");
  EXPECT_TRUE(last.cursorVisible);
}

}  // namespace
}  // namespace kavolt
