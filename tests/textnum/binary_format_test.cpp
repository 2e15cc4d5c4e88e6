// SPDX-License-Identifier: GPL-3.0-or-later
// The interchange encoding, taken apart and put together through the one
// format description, at the places where the fields' layout shows: the
// implied leading one, the subnormals' exponent, the sign of zero, the
// largest exponent field that is still finite. Both widths run the same
// table, so a width-specific slip in the description shows in one of them.

#include <gtest/gtest.h>

#include <cfloat>
#include <cstdint>
#include <limits>

#include "textnum/binary_format.hpp"

namespace kavolt::testing {
namespace {

struct EncodingCase {
  double binary64;
  float binary32;
  bool negative;
  std::uint64_t significand64, significand32;
  int exponent64, exponent32;
  const char* why;
};

const EncodingCase EncodingCases[] = {
    {1.0, 1.0f, false, 1ull << 52, 1ull << 23, -52, -23, "the leading one is implied"},
    {-1.5, -1.5f, true, 3ull << 51, 3ull << 22, -52, -23, "sign bit, fraction below the leading one"},
    {0.0, 0.0f, false, 0, 0, 0, 0, "zero is 0 × 2^0"},
    {-0.0, -0.0f, true, 0, 0, 0, 0, "negative zero keeps its sign"},
    {std::numeric_limits<double>::denorm_min(), std::numeric_limits<float>::denorm_min(), false, 1, 1, -1074, -149,
     "smallest subnormal: exponent field 0, no implied one"},
    {DBL_MIN - std::numeric_limits<double>::denorm_min(), FLT_MIN - std::numeric_limits<float>::denorm_min(), false,
     (1ull << 52) - 1, (1ull << 23) - 1, -1074, -149, "largest subnormal shares the smallest normal's exponent"},
    {DBL_MIN, FLT_MIN, false, 1ull << 52, 1ull << 23, -1074, -149, "smallest normal: exponent field 1"},
    {DBL_MAX, FLT_MAX, false, (1ull << 53) - 1, (1ull << 24) - 1, 1023 - 52, 127 - 23,
     "largest finite: the exponent field one below all ones"},
};

template <typename Float>
void expectEncoding(Float value, bool negative, std::uint64_t significand, int exponent, const char* why) {
  SCOPED_TRACE(why);
  const BinaryParts parts = decodeBinary(value);
  EXPECT_EQ(parts.negative, negative);
  EXPECT_EQ(parts.magnitude.significand, significand);
  EXPECT_EQ(parts.magnitude.exponent, exponent);
  using Bits = typename Interchange<Float>::Bits;
  EXPECT_EQ(bitCast<Bits>(encodeBinary<Float>(parts.negative, parts.magnitude)), bitCast<Bits>(value));
}

TEST(BinaryFormat, TakesValuesApartAndPutsThemTogether) {
  for (const EncodingCase& c : EncodingCases) {
    expectEncoding(c.binary64, c.negative, c.significand64, c.exponent64, c.why);
    expectEncoding(c.binary32, c.negative, c.significand32, c.exponent32, c.why);
  }
}

// The two exponent conventions meet in the format description: a value's
// parts name the lowest bit, the format's limits the leading bit. Known
// values: binary64's smallest subnormal is 2^-1074, binary32's largest
// finite value (2^24 - 1) × 2^104.
TEST(BinaryFormat, ConvertsBetweenTheLeadingAndTheLowestBit) {
  EXPECT_EQ(Binary64Format.minLowBitExponent(), -1074);
  EXPECT_EQ(Binary32Format.maxLowBitExponent(), 104);
  EXPECT_EQ(Binary64Format.leadingBitExponent(Binary64Format.lowBitExponent(7)), 7);
}

}  // namespace
}  // namespace kavolt::testing
