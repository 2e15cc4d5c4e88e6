// SPDX-License-Identifier: GPL-3.0-or-later
// roundToInt16 turns the digit pair of a number text into the data byte's
// low part: ties go to even (".5" gives 0), and the range check comes after
// the rounding.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "fatal/fatal_error.hpp"
#include "textnum/round_to_int16.hpp"
#include "textnum/text_to_number.hpp"

namespace kavolt::testing {
namespace {

struct Rounding {
  double value;
  std::int16_t result;
};

TEST(RoundToInt16, RoundsTiesToEven) {
  const std::vector<Rounding> cases = {
      {0.5, 0},   {1.5, 2},   {2.5, 2},   {3.5, 4},   {-0.5, 0},  {-1.5, -2}, {-2.5, -2},
      {0.0, 0},   {-0.0, 0},  {0.49999999999999994, 0}, {0.5000000000000001, 1},
      {2.4, 2},   {2.6, 3},   {-2.6, -3}, {99.0, 99}, {32766.5, 32766}, {-32767.5, -32768}};
  for (const Rounding& rounding : cases) EXPECT_EQ(roundToInt16(rounding.value), rounding.result) << rounding.value;
}

TEST(RoundToInt16, ChecksTheRangeAfterRounding) {
  EXPECT_EQ(roundToInt16(32767.0), 32767);
  EXPECT_EQ(roundToInt16(32767.4), 32767);
  EXPECT_EQ(roundToInt16(-32768.0), -32768);
  EXPECT_EQ(roundToInt16(-32768.5), -32768);  // ties to the even -32768
  for (double value : {32767.5, 32768.0, -32768.6, -32769.0, 1e300, -1e300, std::numeric_limits<double>::infinity(),
                       std::numeric_limits<double>::quiet_NaN()}) {
    try {
      const auto result = roundToInt16(value);
      ADD_FAILURE() << value << " gave " << result;
    } catch (const FatalError& error) {
      EXPECT_EQ(error.code(), ErrorCode::Overflow) << value;
    }
  }
}

// The digit pairs the frequency conversion can cut from a number text.
TEST(RoundToInt16, ReadsEveryKindOfDigitPair) {
  const struct {
    const char* pair;
    std::int16_t code;
  } pairs[] = {{"57", 57}, {"00", 0}, {"99", 99}, {"9.", 9}, {".9", 1}, {".5", 0}, {"3E", 3}, {"E+", 0},
               {"E-", 0},  {"0", 0},  {"", 0},    {"7", 7}};
  for (const auto& pair : pairs) EXPECT_EQ(roundToInt16(textToNumber(pair.pair)), pair.code) << pair.pair;
}

}  // namespace
}  // namespace kavolt::testing
