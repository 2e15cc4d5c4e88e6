// SPDX-License-Identifier: GPL-3.0-or-later
#include "plan/channel_plan.hpp"

#include <gtest/gtest.h>

#include <sstream>
#include <vector>

namespace kavolt {
namespace {

// Checks the text planFileText makes of a ChannelPlan: the call sign, three empty lines, then a
// transmit and a receive line for each channel in turn. Both tests cut that text with lines(),
// which drops the line ends, so the first test checks those on the uncut text.
std::vector<std::string> lines(const std::string& text) {
  std::vector<std::string> result;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) result.push_back(line);
  return result;
}

TEST(PlanFileText, CallSignThreePageLinesAndFortyEntries) {
  ChannelPlan plan;
  plan.callSign = "PA0XXX";
  // Each pair is transmit, then receive, in hertz; the file shows them as MHz with four decimals.
  plan.channels[0] = {145000000, 145600000};
  plan.channels[19] = {146787500, 144300000};
  const std::string text = planFileText(plan);
  ASSERT_EQ(text.back(), '\n');  // the last entry ends its line too
  EXPECT_EQ(text.find('\r'), std::string::npos);
  const auto got = lines(text);
  ASSERT_EQ(got.size(), 44u);
  EXPECT_EQ(got[0], "PA0XXX");
  EXPECT_EQ(got[1] + got[2] + got[3], "");  // one Enter for each guidance page
  EXPECT_EQ(got[4], "145.0000");            // transmit 1
  EXPECT_EQ(got[5], "145.6000");            // receive 1
  EXPECT_EQ(got[6], "");                    // an empty entry stays empty
  EXPECT_EQ(got[42], "146.7875");           // transmit 20
  EXPECT_EQ(got[43], "144.3000");           // receive 20
}

TEST(PlanFileText, CallSignsThePromptWouldChangeGoBetweenQuotes) {
  struct Case {
    const char* callSign;
    const char* line;
    const char* why;
  } const cases[] = {
      {"PA0XXX", "PA0XXX", "the usual case needs nothing"},
      {"PA0XX", "PA0XX", "a short call sign: the field fills its blanks"},
      {"PA,0X", "\"PA,0X\"", "a comma would make the prompt ask again"},
      {" PA0X", "\" PA0X\"", "a leading blank would be dropped from the item"},
  };
  for (const Case& c : cases) {
    ChannelPlan plan;
    plan.callSign = c.callSign;
    // Channels stay empty here, since just the first line matters.
    EXPECT_EQ(lines(planFileText(plan))[0], c.line) << c.why;
  }
}

}  // namespace
}  // namespace kavolt
