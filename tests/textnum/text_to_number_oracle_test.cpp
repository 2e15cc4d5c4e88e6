// SPDX-License-Identifier: GPL-3.0-or-later
// The decimal path of textToNumber re-computed step by step in GNU MPFR:
// M and e taken from how the random text was built, the table powers
// rounded by MPFR, each product rounded to 64 bits, the overflow limit, and
// the final rounding to binary64 with subnormals.

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cfloat>
#include <cstdlib>
#include <string>

#include "fatal/fatal_error.hpp"
#include "mpfr_oracle.hpp"
#include "random_cases.hpp"
#include "table_powers.hpp"
#include "textnum/decimal_powers.hpp"
#include "textnum/text_to_number.hpp"

namespace kavolt::testing {
namespace {

// A random decimal text, with what a reader must find in it.
struct DecimalText {
  std::string text;
  bool negative = false;
  std::string digits;       // every mantissa digit, the point left out
  int digitsBeforePoint = 0;
  int exponent = 0;         // X
};

char randomDigit(RandomCases& random) {
  // Zeros more often than their share: they make the point and scale work.
  return random.between(0, 3) == 0 ? '0' : static_cast<char>('0' + random.between(0, 9));
}

std::string randomBlanks(RandomCases& random) {
  if (random.between(0, 9) != 0) return "";
  static const char blanks[] = {' ', '\t', '\n', '\r'};
  return std::string(1, blanks[random.between(0, 3)]);
}

DecimalText randomDecimalText(RandomCases& random) {
  DecimalText number;
  std::string text;
  const auto append = [&](const std::string& piece) { text += piece + randomBlanks(random); };

  if (random.coin()) append(std::string(static_cast<std::size_t>(random.between(0, 3)), ' '));
  switch (random.between(0, 2)) {
    case 0: number.negative = true; append("-"); break;
    case 1: append("+"); break;
    default: break;
  }
  const auto leadingZeros = random.between(0, 4) == 0 ? random.between(1, 25) : 0;
  const auto integerDigits = random.between(0, 24);
  for (auto i = 0; i < leadingZeros; ++i) number.digits += '0';
  for (auto i = 0; i < integerDigits; ++i) number.digits += randomDigit(random);
  number.digitsBeforePoint = static_cast<int>(number.digits.size());
  for (char c : number.digits) append(std::string(1, c));
  if (random.between(0, 3) != 0) {
    append(".");
    const auto fractionZeros = random.between(0, 3) == 0 ? random.between(1, 30) : 0;
    const auto fractionDigits = random.between(0, 24);
    std::string fraction(static_cast<std::size_t>(fractionZeros), '0');
    for (auto i = 0; i < fractionDigits; ++i) fraction += randomDigit(random);
    number.digits += fraction;
    for (char c : fraction) append(std::string(1, c));
  }
  if (random.between(0, 2) != 0) {
    // Aim the decimal exponent at ordinary values, at the top and the
    // bottom of binary64 and across its whole range.
    const int target = static_cast<int>(random.coin() ? random.between(-12, 12)
                                         : random.coin() ? random.between(295, 312)
                                         : random.coin() ? random.between(-330, -300)
                                                         : random.between(-350, 320));
    number.exponent = target - number.digitsBeforePoint;
    static const char letters[] = {'E', 'e', 'D', 'd'};
    append(std::string(1, letters[random.between(0, 3)]));
    if (number.exponent < 0) append("-");
    else if (random.coin()) append("+");
    append(std::to_string(std::abs(number.exponent)));
  }
  // What follows must not continue the number: a second point only ends
  // it once a point (or an exponent) has been read.
  static const char* const tails[] = {"", "", ",5", " MHz", "#", "!", ".7"};
  const bool pointEnds = number.digits.size() > static_cast<std::size_t>(number.digitsBeforePoint) ||
                         text.find_first_of("EeDd.") != std::string::npos;
  text += tails[random.between(0, pointEnds ? 6 : 5)];
  number.text = text;
  return number;
}

// 10^k as the table should hold it: the exact power or reciprocal, rounded
// once by MPFR to 64 bits.
void tablePowerInMpfr(mpfr_ptr target, int k) {
  if (k > 0) {
    mpfr_ui_pow_ui(target, 10, static_cast<unsigned long>(k), MPFR_RNDN);
    return;
  }
  MpfrValue exact(1200);  // 5^320 has 744 bits: 10^|k| is exact
  mpfr_ui_pow_ui(exact.get(), 10, static_cast<unsigned long>(-k), MPFR_RNDN);
  mpfr_ui_div(target, 1, exact.get(), MPFR_RNDN);
}

// What textToNumber must give for the number, or false for "Overflow".
bool expectedReading(const DecimalText& number, double& expected) {
  const auto firstNonZero = number.digits.find_first_not_of('0');
  if (firstNonZero == std::string::npos) {
    expected = 0.0;
    return true;
  }
  std::string mantissaText = number.digits.substr(firstNonZero, 18);
  mantissaText.resize(18, '0');
  const std::uint64_t mantissa = std::stoull(mantissaText);
  const int scale = std::clamp(
      number.exponent + number.digitsBeforePoint - static_cast<int>(firstNonZero) - 18, -346, 314);

  MpfrValue value(64), power(64);
  mpfr_set_uj(value.get(), mantissa, MPFR_RNDN);
  const int magnitude = std::abs(scale);
  for (const int group : {magnitude % 8, 8 * (magnitude / 8 % 8), 64 * (magnitude / 64)}) {
    if (group == 0) continue;
    tablePowerInMpfr(power.get(), scale < 0 ? -group : group);
    mpfr_mul(value.get(), value.get(), power.get(), MPFR_RNDN);
  }
  if (mpfr_cmp_d(value.get(), DBL_MAX) >= 0) return false;

  // The exact 64-bit value as significand × 2^exponent, rounded once into
  // binary64 with its subnormals.
  const mpfr_exp_t leading = mpfr_get_exp(value.get());
  MpfrValue scaled(64);
  mpfr_mul_2si(scaled.get(), value.get(), 64 - leading, MPFR_RNDN);
  const std::uint64_t significand = mpfr_get_uj(scaled.get(), MPFR_RNDN);
  MpfrFormatScope scope(Binary64Format);
  MpfrValue narrow(53);
  roundExactInto(narrow.get(), number.negative, significand, leading - 64);
  expected = mpfr_get_d(narrow.get(), MPFR_RNDN);
  return true;
}

void compareRandomTexts(int count, std::uint64_t stream) {
  SCOPED_TRACE(seedNote());
  RandomCases random(stream);
  int failures = 0;
  for (int i = 0; i < count && failures < 8; ++i) {
    const DecimalText number = randomDecimalText(random);
    double expected = 0;
    const bool fits = expectedReading(number, expected);
    try {
      const double actual = textToNumber(number.text);
      if (!fits || std::bit_cast<std::uint64_t>(actual) != std::bit_cast<std::uint64_t>(expected)) {
        ++failures;
        ADD_FAILURE() << "\"" << number.text << "\" gave " << describe(actual) << ", wanted "
                      << (fits ? describe(expected) : std::string("Overflow"));
      }
    } catch (const FatalError& error) {
      if (fits || error.code() != ErrorCode::Overflow) {
        ++failures;
        ADD_FAILURE() << "\"" << number.text << "\" failed with code " << static_cast<int>(error.code());
      }
    }
  }
}

TEST(TextToNumberOracle, RandomDecimalTextsFollowTheScalingSteps) { compareRandomTexts(100000, 30); }
TEST(TextToNumberOracle, MoreRandomDecimalTextsFollowTheScalingSteps) { compareRandomTexts(100000, 31); }

// Every table entry is the correctly rounded power or reciprocal.
TEST(DecimalPowers, AreTheExactPowersRoundedTo64Bits) {
  int entries = 0;
  MpfrValue expected(64);
  for (int k = -MaxTablePower; k <= MaxTablePower; ++k) {
    if (!isTablePower(k)) continue;
    ++entries;
    tablePowerInMpfr(expected.get(), k);
    EXPECT_TRUE(sameValue(expected.get(), tablePowerOfTen(k))) << "10^" << k << ": " << describe(tablePowerOfTen(k));
  }
  EXPECT_EQ(entries, 38);  // 7 + 7 + 5 powers, and as many reciprocals
  EXPECT_FALSE(isTablePower(0));
  EXPECT_FALSE(isTablePower(9));
  EXPECT_FALSE(isTablePower(-384));
  EXPECT_THROW(tablePowerOfTen(9), std::out_of_range);
}

// The scaling applies the groups in the fixed order g0, g1, g2: 10^-19 is
// 10^-3 then 10^-16, each product rounded, not one multiplication by a
// correctly rounded 10^-19.
TEST(DecimalPowers, ScaleInTheFixedOrder) {
  const Extended mantissa = Extended::fromInteger(510900000000000000);
  const Extended stepwise = mantissa * tablePowerOfTen(-3) * tablePowerOfTen(-16);
  EXPECT_TRUE(scaleByTablePowers(mantissa, -19) == stepwise);
  EXPECT_TRUE(scaleByTablePowers(mantissa, 0) == mantissa);
  EXPECT_TRUE(scaleByTablePowers(mantissa, 383) ==
              mantissa * tablePowerOfTen(7) * tablePowerOfTen(56) * tablePowerOfTen(320));
  EXPECT_THROW(scaleByTablePowers(mantissa, 384), std::out_of_range);
  EXPECT_THROW(scaleByTablePowers(mantissa, -384), std::out_of_range);
}

}  // namespace
}  // namespace kavolt::testing
