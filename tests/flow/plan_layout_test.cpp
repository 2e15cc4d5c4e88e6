// SPDX-License-Identifier: GPL-3.0-or-later
// What each line of a plan may hold, and the message for one that is off.

#include "flow/plan_layout.hpp"

#include <gtest/gtest.h>

#include <string>

namespace kavolt {
namespace {

using namespace std::string_literals;

// Holds the plan's line rules to exact roles, entry positions and fault texts. Raw text passes
// through lineOf, which keeps at most 256 characters and flags what it cut, and then through
// faultOf, which turns checkPlanLine's outcome into a string that the case table can compare. The
// limit is 255, so 256 characters arrive whole and unflagged yet are still too long, while 300
// arrive as 256 with the flag set; both must give the same message. Plans of the wrong length go
// to planEndedEarly and planGoesOn instead, whose faults a local lambda catches.
InputLine lineOf(const std::string& text) { return InputLine{text.substr(0, 256), text.size() > 256}; }

// "" when line `number` may hold `text`, else the fault's message.
std::string faultOf(int number, const std::string& text) {
  // Only PlanFault is turned into text; an exception of another type leaves this function and
  // fails the calling test.
  try {
    checkPlanLine(number, lineOf(text));
    return "";
  } catch (const PlanFault& fault) {
    // The fault carries its line number apart from the message, so both are checked. EXPECT lets
    // the function go on and return the message for the caller's own comparison.
    EXPECT_EQ(fault.line(), number);
    return fault.what();
  }
}

TEST(PlanLayout, RolesOfTheLines) {
  EXPECT_EQ(planLineRole(1), "the call sign");
  EXPECT_EQ(planLineRole(2), "the empty line of guidance page 1");
  EXPECT_EQ(planLineRole(4), "the empty line of guidance page 3");
  EXPECT_EQ(planLineRole(5), "the transmit frequency of channel 1");
  EXPECT_EQ(planLineRole(6), "the receive frequency of channel 1");
  EXPECT_EQ(planLineRole(44), "the receive frequency of channel 20");
  // The second argument picks the receive entry. The two calls pin both ends of the range, 5 and
  // 44.
  EXPECT_EQ(entryLine(1, false), 5);
  EXPECT_EQ(entryLine(20, true), 44);
}

struct LineCase {
  int number;
  std::string text;
  std::string fault;  // "" when the line is taken
  const char* why;
};

TEST(PlanLayout, EachLineIsCheckedForItsPlace) {
  const LineCase cases[] = {
      {1, "pa0xxx", "", "a call sign"},
      {1, "", "", "an empty call sign is the file name's matter, not the plan's"},
      {1, "\"pa,0x\"", "", "between double quotes a comma is taken, as when typed"},
      {3, "", "", "an empty page line"},
      {5, "145.000", "", "an entry"},
      {5, "", "", "an empty entry is an unused channel"},
      {44, std::string(255, '1'), "", "the longest line the editor takes"},
      {2, "145.000",
       "plan line 2: \"145.000\" where the empty line of guidance page 1 belongs: lines 2 to 4 are empty, one for "
       "each guidance page",
       "an entry on a page line: without its page lines a plan feeds the pages its first characters"},
      {4, " ",
       "plan line 4: \" \" where the empty line of guidance page 3 belongs: lines 2 to 4 are empty, one for each "
       "guidance page",
       "a blank is a key too"},
      {5, "145,000",
       "plan line 5: \"145,000\" holds a comma, which typed input refuses (\"Redo from start\"); the transmit "
       "frequency of channel 1 was expected, with a decimal point as in 145.000",
       "the Dutch decimal comma: the next line would become its answer"},
      {1, "pa,0xx",
       "plan line 1: \"pa,0xx\" holds a comma, which typed input refuses (\"Redo from start\"); the call sign was "
       "expected",
       "a refused call sign"},
      {8, "\"145\" x",
       "plan line 8: \"\"145\" x\" holds text after its closing double quote, which typed input refuses (\"Redo from "
       "start\"); the receive frequency of channel 2 was expected, with a decimal point as in 145.000",
       "the other refusal of typed input"},
      {7, "145\0.000"s,
       "plan line 7: a NUL (byte 0x00) in column 4: a plan is plain text, printable ASCII only; the transmit "
       "frequency of channel 2 was expected",
       "a NUL"},
      {7, "\t145.000",
       "plan line 7: a tab (byte 0x09) in column 1: a plan is plain text, printable ASCII only; the transmit frequency "
       "of channel 2 was expected",
       "a tab, which the editor would widen to blanks"},
      {9, "145\x1b",
       "plan line 9: an Esc (byte 0x1B) in column 4: a plan is plain text, printable ASCII only; the transmit "
       "frequency of channel 3 was expected",
       "an Esc, which the editor would take as erasing the line"},
      {3, "\x7f",
       "plan line 3: a DEL (byte 0x7F) in column 1: a plan is plain text, printable ASCII only; the empty line of "
       "guidance page 2 was expected",
       "checked on page lines as well"},
      {1, "pa\x82xx",
       "plan line 1: byte 0x82 (no ASCII) in column 3: a plan is plain text, printable ASCII only; the call sign was "
       "expected",
       "a byte of 128 or more (a UTF-8 letter, a code page's)"},
      {1, "\x03",
       "plan line 1: a control character (byte 0x03) in column 1: a plan is plain text, printable ASCII only; the call "
       "sign was expected",
       "Ctrl+C would abandon the run"},
      {6, std::string(256, '1'),
       "plan line 6: more than 255 characters, but a line of the dialogue takes at most 255; the receive frequency "
       "of channel 1 was expected",
       "the editor would cut it with a beep"},
      {6, std::string(300, '1'),
       "plan line 6: more than 255 characters, but a line of the dialogue takes at most 255; the receive frequency "
       "of channel 1 was expected",
       "a line the reader has cut"},
      {1, std::string(300, '\0'),
       "plan line 1: a NUL (byte 0x00) in column 1: a plan is plain text, printable ASCII only; the call sign was "
       "expected",
       "a binary file (/dev/zero) is named by its byte, not by a length it does not end"},
  };
  for (const LineCase& c : cases) EXPECT_EQ(faultOf(c.number, c.text), c.fault) << c.why;
}

TEST(PlanLayout, PlanThatEndsEarlyOrGoesOn) {
  // Generic, because each lambda passed in has its own type.
  const auto messageOf = [](auto action) {
    try {
      action();
    } catch (const PlanFault& fault) {
      return std::string(fault.what());
    }
    // Matches none of the expected messages, so a call that returns without a fault fails its
    // comparison. Both returns must be std::string for the lambda's return type to be deduced.
    return std::string("no fault");
  };
  EXPECT_EQ(messageOf([] { planEndedEarly(0); }),
            "plan line 1: missing: the plan is empty, but a plan has 44 lines; the call sign was expected");
  EXPECT_EQ(messageOf([] { planEndedEarly(43); }),
            "plan line 44: missing: the plan ends after line 43, but a plan has 44 lines; the receive frequency of "
            "channel 20 was expected");
  EXPECT_EQ(messageOf([] { planGoesOn(InputLine{}); }),
            "plan line 45: an empty line after the last entry: a plan ends with the receive frequency of channel 20 "
            "on line 44; a line too many means a plan shifted by one line");
  // Forty characters reach just past the quoted text, enough to show that a line with content is
  // quoted rather than called empty.
  EXPECT_EQ(messageOf([] { planGoesOn(lineOf("145.000")); }).substr(0, 40), "plan line 45: \"145.000\" after the last e");
}

}  // namespace
}  // namespace kavolt
