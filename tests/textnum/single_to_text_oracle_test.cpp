// SPDX-License-Identifier: GPL-3.0-or-later
// singleToText against the exact decimal expansion of each binary32 value
// (from MPFR, with enough digits to be exact: binary32 values are dyadic
// rationals), rounded and laid out here by plain string arithmetic.

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <string>

#include "mpfr_oracle.hpp"
#include "random_cases.hpp"
#include "textnum/single_to_text.hpp"

namespace kavolt::testing {
namespace {

// All significant digits of the magnitude and the position of the point:
// magnitude = 0.digits × 10^pointPosition.
struct ExactDecimal {
  std::string digits;
  long pointPosition;
};

ExactDecimal exactDecimal(float magnitude) {
  MpfrValue value(24);
  mpfr_set_flt(value.get(), magnitude, MPFR_RNDN);
  mpfr_exp_t exponent = 0;
  // No binary32 value has more than 112 significant decimal digits.
  char* digits = mpfr_get_str(nullptr, &exponent, 10, 120, value.get(), MPFR_RNDN);
  ExactDecimal exact{digits, static_cast<long>(exponent)};
  mpfr_free_str(digits);
  exact.digits.erase(exact.digits.find_last_not_of('0') + 1);
  return exact;
}

// The number text by the written rules, from the exact digits.
std::string expectedText(float value) {
  if (value == 0.0f) return " 0";
  ExactDecimal exact = exactDecimal(std::fabs(value));
  std::string digits = exact.digits.substr(0, 7);
  digits.resize(7, '0');
  long point = exact.pointPosition;  // digits before the point
  if (exact.digits.size() > 7 && exact.digits[7] >= '5') {
    int i = 6;
    while (i >= 0 && digits[static_cast<std::size_t>(i)] == '9') digits[static_cast<std::size_t>(i--)] = '0';
    if (i < 0) {
      digits = "1000000";
      ++point;
    } else {
      ++digits[static_cast<std::size_t>(i)];
    }
  }
  digits.erase(digits.find_last_not_of('0') + 1);
  const long n = static_cast<long>(digits.size());
  const long x = point - n;  // value = digits × 10^x

  std::string text = value < 0 ? "-" : " ";
  if (x >= -7 && x <= 7 && x + n <= 7) {
    if (x >= 0) return text + digits + std::string(static_cast<std::size_t>(x), '0');
    if (x + n <= 0) return text + "." + std::string(static_cast<std::size_t>(-(x + n)), '0') + digits;
    return text + digits.substr(0, static_cast<std::size_t>(x + n)) + "." + digits.substr(static_cast<std::size_t>(x + n));
  }
  text += digits.substr(0, 1);
  if (n > 1) text += "." + digits.substr(1);
  const long shown = x + n - 1;
  const std::string magnitude = std::to_string(shown < 0 ? -shown : shown);
  return text + "E" + (shown < 0 ? "-" : "+") + (magnitude.size() < 2 ? "0" : "") + magnitude;
}

void compareTexts(int count, std::uint64_t stream, float (*draw)(RandomCases&)) {
  SCOPED_TRACE(seedNote());
  RandomCases random(stream);
  int failures = 0;
  for (int i = 0; i < count && failures < 8; ++i) {
    const float value = draw(random);
    const std::string expected = expectedText(value);
    const std::string actual = singleToText(value);
    if (actual != expected) {
      ++failures;
      ADD_FAILURE() << describe(value) << " gave \"" << actual << "\", wanted \"" << expected << "\"";
    }
    if (actual.size() > 13) ADD_FAILURE() << describe(value) << " gave " << actual.size() << " characters";
  }
}

// Any finite binary32: every exponent, subnormals included.
TEST(SingleToTextOracle, AnyValueFollowsItsExactDecimal) {
  compareTexts(200000, 40, [](RandomCases& r) { return r.anyFloat(); });
}

// The range the frequency conversion writes (m × 1000 for frequencies up
// to a few GHz) with every bit pattern of the significand.
TEST(SingleToTextOracle, ConversionRangeFollowsItsExactDecimal) {
  compareTexts(200000, 41, [](RandomCases& r) {
    return static_cast<float>(r.between(-10000, 2000000)) + std::bit_cast<float>(static_cast<std::uint32_t>(r.bits() & 0x3F7FFFFF));
  });
}

// Exact eight-digit ties (n × 10^k + 5 held exactly) and values just around
// powers of ten, where half up and carries decide the text.
TEST(SingleToTextOracle, TiesAndCarriesFollowTheirExactDecimal) {
  compareTexts(100000, 42, [](RandomCases& r) {
    if (r.coin()) {
      // Integers of eight digits below 2^24 are exact, and so are their
      // halvings by powers of two down to the significand's limit.
      const auto integer = static_cast<float>(r.between(10000000, 16777215));
      return std::ldexp(integer, static_cast<int>(r.between(-40, 40)));
    }
    const float power = std::pow(10.0f, static_cast<float>(r.between(-44, 38)));
    auto bits = static_cast<std::int64_t>(std::bit_cast<std::uint32_t>(power)) + r.between(-3, 3);
    float value = std::bit_cast<float>(static_cast<std::uint32_t>(bits));
    return std::isfinite(value) ? value : 1.0f;
  });
}

}  // namespace
}  // namespace kavolt::testing
