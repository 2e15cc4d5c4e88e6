// SPDX-License-Identifier: GPL-3.0-or-later
// Every text of up to three integer digits and four decimals ("145.0125",
// all ordinary frequency entries) must read as the binary64 value nearest
// the decimal number, despite the fixed-table scaling: checked exhaustively
// against the C library's correctly rounded strtod. Shorter texts ("145.5",
// "45.5") have the same mantissa and scale as their padded forms, so the
// seven-digit texts cover them.

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "textnum/text_to_number.hpp"

namespace kavolt::testing {
namespace {

class FrequencyTexts : public ::testing::TestWithParam<int> {};

TEST_P(FrequencyTexts, ReadAsTheNearestDouble) {
  const int hundreds = GetParam();
  std::string text = "000.0000";
  text[0] = static_cast<char>('0' + hundreds);
  int failures = 0;
  for (int rest = 0; rest < 1000000 && failures < 8; ++rest) {
    // Digits 2 and 3 before the point, four after it.
    int digits = rest;
    for (int position : {7, 6, 5, 4, 2, 1}) {
      text[static_cast<std::size_t>(position)] = static_cast<char>('0' + digits % 10);
      digits /= 10;
    }
    const double expected = std::strtod(text.c_str(), nullptr);
    const double actual = textToNumber(text);
    if (std::bit_cast<std::uint64_t>(actual) != std::bit_cast<std::uint64_t>(expected)) {
      ++failures;
      ADD_FAILURE() << text << " gave " << actual << ", nearest " << expected;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(ByHundreds, FrequencyTexts, ::testing::Range(0, 10));

}  // namespace
}  // namespace kavolt::testing
