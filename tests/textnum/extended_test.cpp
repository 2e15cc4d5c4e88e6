// SPDX-License-Identifier: GPL-3.0-or-later
// Hand-picked corner cases of the extended value type, each one a place
// where a rounding routine typically slips. The random comparison with MPFR
// covers the rest; these name the cases so a failure says what broke.

#include <gtest/gtest.h>

#include <bit>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <limits>

#include "fatal/fatal_error.hpp"
#include "textnum/extended.hpp"

namespace kavolt::testing {
namespace {

// Parts are significand × 2^exponent with the exponent of the lowest bit,
// so a normal value's leading bit Top stands for 2^(exponent + 63): one is
// Top × 2^-63, and the ulp of one 2^-63.
constexpr std::uint64_t Top = std::uint64_t{1} << 63;
constexpr std::uint64_t AllOnes = ~std::uint64_t{0};
constexpr int MinSubnormalExponent = ExtendedFormat.minLowBitExponent();
constexpr int MaxNormalExponent = ExtendedFormat.maxLowBitExponent();

Extended value(std::uint64_t significand, int exponent, bool negative = false) {
  return Extended::fromParts(negative, significand, exponent);
}

void expectParts(const Extended& actual, bool negative, std::uint64_t significand, int exponent) {
  EXPECT_EQ(actual.isNegative(), negative);
  EXPECT_EQ(actual.significand(), significand) << std::hex << actual.significand();
  EXPECT_EQ(actual.exponent(), exponent);
}

template <typename Operation>
ErrorCode failureOf(Operation operation) {
  try {
    operation();
  } catch (const FatalError& error) {
    return error.code();
  }
  ADD_FAILURE() << "no failure";
  return ErrorCode::IllegalFunctionCall;
}

const Extended One = Extended::fromInteger(1);
const Extended Largest = value(AllOnes, MaxNormalExponent);
const Extended SmallestNormal = value(Top, ExtendedFormat.minLowBitExponent());
const Extended SmallestSubnormal = value(1, MinSubnormalExponent);

// Values are stored normalized, so that equal values have equal parts.
TEST(ExtendedParts, AreNormalized) {
  expectParts(One, false, Top, -63);
  expectParts(Extended::fromDouble(-0.75), true, 0xC000000000000000u, -64);
  expectParts(Extended::fromFloat(1000.0f), false, 0xFA00000000000000u, -54);
  expectParts(value(3, 10), false, 0xC000000000000000u, -52);
  expectParts(Extended::fromInteger(std::numeric_limits<std::int64_t>::min()), true, Top, 0);
  expectParts(Extended::fromInteger(0), false, 0, 0);
  expectParts(Extended::fromDouble(std::numeric_limits<double>::denorm_min()), false, Top, -1074 - 63);
  expectParts(SmallestSubnormal, false, 1, MinSubnormalExponent);
}

TEST(ExtendedParts, NonFiniteInputsAreOverflow) {
  EXPECT_EQ(failureOf([] { Extended::fromDouble(std::numeric_limits<double>::infinity()); }), ErrorCode::Overflow);
  EXPECT_EQ(failureOf([] { Extended::fromDouble(-std::numeric_limits<double>::infinity()); }), ErrorCode::Overflow);
  EXPECT_EQ(failureOf([] { Extended::fromDouble(std::numeric_limits<double>::quiet_NaN()); }), ErrorCode::Overflow);
  EXPECT_EQ(failureOf([] { Extended::fromFloat(std::numeric_limits<float>::infinity()); }), ErrorCode::Overflow);
}

// Ties go to the even significand, in both directions.
TEST(ExtendedAddition, RoundsTiesToEven) {
  const Extended halfUlpOfOne = value(1, -64);
  expectParts(One + halfUlpOfOne, false, Top, -63);                            // down to even
  expectParts(value(Top + 1, -63) + halfUlpOfOne, false, Top + 2, -63);        // up to even
  expectParts(One + value(3, -66), false, Top, -63);                           // below the tie
  expectParts(One + value(5, -66), false, Top + 1, -63);                       // above the tie
}

// A carry out of the top bit renormalizes and may itself round.
TEST(ExtendedAddition, CarriesIntoANewLeadingBit) {
  expectParts(value(AllOnes, -63) + value(1, -63), false, Top, -62);
  expectParts(value(AllOnes, -63) + value(AllOnes, -63), false, AllOnes, -62);
  expectParts(value(AllOnes, -63) + value(1, -64), false, Top, -62);  // tie, up to even
}

// Subtracting a value whose lost bits decide the rounding: the lost part
// must count as less, not more, than the bits kept.
TEST(ExtendedAddition, SubtractionKeepsTheLostBitsBelow) {
  // 1.5 - (2^-64 + 2^-127): just below the tie between 1.5-2^-63 and 1.5.
  const Extended x = value(0xC000000000000000u, -63);
  const Extended y = value(Top + 1, -127);
  expectParts(x - y, false, 0xC000000000000000u - 1, -63);
  // 1 - (2^-65 + 2^-128): the ulp below 1 is 2^-64, so this lies past the
  // tie and rounds down to 1 - 2^-64, with a leading bit less.
  expectParts(One - value(Top + 1, -128), false, AllOnes, -64);
  // Exactly the tie: 1 - 2^-65 stays 1 (even).
  expectParts(One - value(1, -65), false, Top, -63);
}

TEST(ExtendedAddition, CancelsExactly) {
  expectParts(value(Top + 1, -63) - One, false, Top, -126);
  expectParts(One - value(Top + 1, -63), true, Top, -126);
  expectParts(value(12345, 7) - value(12345, 7), false, 0, 0);
}

// x - x is +0; a zero keeps its sign only where IEEE says so.
TEST(ExtendedAddition, GivesSignedZerosAsIeeeDoes) {
  const Extended zero;
  const Extended negativeZero = -zero;
  EXPECT_TRUE(negativeZero.isNegative());
  EXPECT_FALSE((One - One).isNegative());
  EXPECT_FALSE((-One + One).isNegative());
  EXPECT_TRUE((negativeZero + negativeZero).isNegative());
  EXPECT_FALSE((negativeZero + zero).isNegative());
  EXPECT_FALSE((zero - zero).isNegative());
  EXPECT_TRUE((negativeZero - zero).isNegative());
  EXPECT_TRUE((zero * -One).isNegative());
  EXPECT_TRUE((negativeZero / One).isNegative());
  expectParts(negativeZero + One, false, Top, -63);
}

TEST(ExtendedMultiplication, RoundsTheExactProductOnce) {
  // (2^64-1)^2 = 2^128 - 2^65 + 1: the kept part is 2^64-2, the rest 1,
  // far below the tie.
  expectParts(value(AllOnes, 0) * value(AllOnes, 0), false, AllOnes - 1, 64);
  // (2^63+1)^2 = 2^126 + 2^64 + 1: the lowest kept bit is 2^63, the rest a
  // bit more than a tie.
  expectParts(value(Top + 1, 0) * value(Top + 1, 0), false, Top + 2, 63);
  // The binary64 0.1 is 1 + 2^-54 when multiplied by 10: exact here, not 1.
  expectParts(Extended::fromDouble(0.1) * Extended::fromInteger(10), false, Top + 512, -63);
}

TEST(ExtendedDivision, RoundsTheQuotientOnce) {
  expectParts(One / Extended::fromInteger(3), false, 0xAAAAAAAAAAAAAAABu, -65);
  expectParts(Extended::fromInteger(2) / Extended::fromInteger(3), false, 0xAAAAAAAAAAAAAAABu, -64);
  expectParts(Extended::fromInteger(-1) / Extended::fromInteger(10), true, 0xCCCCCCCCCCCCCCCDu, -67);
}

TEST(ExtendedDivision, ByZeroIsAnError) {
  EXPECT_EQ(failureOf([] { One / Extended(); }), ErrorCode::DivisionByZero);
  EXPECT_EQ(failureOf([] { Extended() / -Extended(); }), ErrorCode::DivisionByZero);
}

TEST(ExtendedRange, OverflowIsAnError) {
  EXPECT_EQ(failureOf([] { Largest + Largest; }), ErrorCode::Overflow);
  EXPECT_EQ(failureOf([] { Largest * Extended::fromInteger(2); }), ErrorCode::Overflow);
  EXPECT_EQ(failureOf([] { Largest / Extended::fromDouble(0.5); }), ErrorCode::Overflow);
  EXPECT_EQ(failureOf([] { -Largest - Largest; }), ErrorCode::Overflow);
  // Half an ulp above the largest value rounds up, out of the range.
  EXPECT_EQ(failureOf([] { Largest + value(1, MaxNormalExponent - 1); }), ErrorCode::Overflow);
  // Less than half stays.
  expectParts(Largest + value(1, MaxNormalExponent - 2), false, AllOnes, MaxNormalExponent);
}

// Below the smallest normal value bits drop out one by one and the last
// rounding goes to zero on a tie.
TEST(ExtendedRange, UnderflowsGradually) {
  expectParts(SmallestNormal / Extended::fromInteger(2), false, Top >> 1, MinSubnormalExponent);
  expectParts(SmallestNormal - SmallestSubnormal, false, AllOnes >> 1, MinSubnormalExponent);
  expectParts(SmallestSubnormal / Extended::fromInteger(2), false, 0, 0);  // tie to even: 0
  expectParts(SmallestSubnormal * Extended::fromDouble(0.75), false, 1, MinSubnormalExponent);
  expectParts(value(3, MinSubnormalExponent) / Extended::fromInteger(2), false, 2, MinSubnormalExponent);
  expectParts(SmallestSubnormal * Extended::fromDouble(-0.25), true, 0, 0);
  // Building a value below the range rounds it there: 1.5 units to even
  // 2, 1.25 units to 1.
  expectParts(value(3, MinSubnormalExponent - 1), false, 2, MinSubnormalExponent);
  expectParts(value(5, MinSubnormalExponent - 2), false, 1, MinSubnormalExponent);
}

TEST(ExtendedNarrowing, RoundsToDoubleOnce) {
  const auto toDouble = [](std::uint64_t significand, int exponent) { return value(significand, exponent).roundToDouble(); };
  EXPECT_EQ(toDouble(Top, -63), 1.0);
  EXPECT_EQ(toDouble(Top | (std::uint64_t{1} << 10), -63), 1.0);                // tie, down to even
  EXPECT_EQ(toDouble(Top | (std::uint64_t{3} << 10), -63), 1.0 + 0x1p-51);       // tie, up to even
  EXPECT_EQ(toDouble(Top | (std::uint64_t{1} << 10) | 1, -63), 1.0 + 0x1p-52);   // just past the tie
  EXPECT_EQ(toDouble(AllOnes, -63), 2.0);                                       // carries
  EXPECT_EQ(value(1, 0, true).roundToDouble(), -1.0);
  EXPECT_TRUE(std::signbit((-Extended()).roundToDouble()));
}

TEST(ExtendedNarrowing, DoubleLimits) {
  EXPECT_EQ(Extended::fromDouble(DBL_MAX).roundToDouble(), DBL_MAX);
  // DBL_MAX is 53 ones: plus just under half an ulp it still rounds to
  // DBL_MAX; plus half an ulp (a tie, to the even 2^1024) it is out of range.
  EXPECT_EQ(value(0xFFFFFFFFFFFFFBFFu, 960).roundToDouble(), DBL_MAX);
  EXPECT_EQ(failureOf([] { value(0xFFFFFFFFFFFFFC00u, 960).roundToDouble(); }), ErrorCode::Overflow);
  EXPECT_EQ(failureOf([] { value(1, 1024, true).roundToDouble(); }), ErrorCode::Overflow);
  // Subnormal results, and the tie between zero and the smallest subnormal.
  EXPECT_EQ(value(1, -1074).roundToDouble(), 0x1p-1074);
  EXPECT_EQ(value(3, -1075).roundToDouble(), 0x1p-1073);      // 1.5 units: tie, up to even
  EXPECT_EQ(value(5, -1076).roundToDouble(), 0x1p-1074);      // 1.25 units
  EXPECT_EQ(value(1, -1075).roundToDouble(), 0.0);            // half a unit: to even zero
  EXPECT_EQ(value(Top + 1, -1075 - 63).roundToDouble(), 0x1p-1074);
  EXPECT_EQ(value(AllOnes, -1022 - 64).roundToDouble(), 0x1p-1022);  // rounds up into the normals
  EXPECT_TRUE(std::signbit(value(1, -1200, true).roundToDouble()));
}

TEST(ExtendedNarrowing, FloatLimits) {
  EXPECT_EQ(Extended::fromFloat(FLT_MAX).roundToFloat(), FLT_MAX);
  EXPECT_EQ(value(0xFFFFFF7FFFFFFFFFu, 64).roundToFloat(), FLT_MAX);
  EXPECT_EQ(failureOf([] { value(0xFFFFFF8000000000u, 64).roundToFloat(); }), ErrorCode::Overflow);
}

TEST(ExtendedNarrowing, FloatOverflowAndSubnormals) {
  EXPECT_EQ(failureOf([] { Extended::fromDouble(-3.5e38).roundToFloat(); }), ErrorCode::Overflow);
  EXPECT_EQ(value(1, -149).roundToFloat(), 0x1p-149f);
  EXPECT_EQ(value(1, -150).roundToFloat(), 0.0f);
  EXPECT_EQ(value(3, -151).roundToFloat(), 0x1p-149f);
  // The binary32 store of the frequency chain: 1000 × m rounds once.
  const float m = 124.57f;
  EXPECT_EQ((Extended::fromFloat(m) * Extended::fromFloat(1000.0f)).roundToFloat(), 124570.0f);
}

TEST(ExtendedComparison, OrdersNumerically) {
  const Extended zero;
  EXPECT_EQ(zero, -zero);
  EXPECT_FALSE(zero < -zero);
  EXPECT_LT(-One, -zero);
  EXPECT_LT(-zero, SmallestSubnormal);
  EXPECT_LT(SmallestSubnormal, SmallestNormal);
  EXPECT_LT(-SmallestNormal, -SmallestSubnormal);
  EXPECT_LT(Extended::fromDouble(145.537994384765625), Extended::fromDouble(145.538));
  EXPECT_GT(Largest, Extended::fromDouble(DBL_MAX));
  EXPECT_LT(-Largest, -Extended::fromDouble(DBL_MAX));
  EXPECT_EQ(Extended::fromFloat(0.5f), Extended::fromDouble(0.5));
  EXPECT_NE(Extended::fromFloat(0.1f), Extended::fromDouble(0.1));
}

}  // namespace
}  // namespace kavolt::testing
