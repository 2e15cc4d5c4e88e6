// SPDX-License-Identifier: GPL-3.0-or-later
#include "textnum/number_text.hpp"

#include <gtest/gtest.h>

#include <cmath>

#include "random_cases.hpp"
#include "textnum/bit_cast.hpp"
#include "textnum/text_to_number.hpp"

namespace kavolt {
namespace {

// Checks numberText against textToNumber in both directions. The first test reads typed text into
// a double and compares the text written for it, so its table fixes the layout of the result. The
// second draws doubles, writes each one and reads the text back, so it fixes that no bit of the
// value is lost, whatever the layout. A change to either function can therefore fail both tests.
TEST(NumberText, TellsTheValueReadAsAPersonWritesIt) {
  struct Case {
    const char* typed;  // read by textToNumber
    const char* told;
    const char* why;
  } const cases[] = {
      {"1E3", "1000", "an exponent typed: the number, not 1e+03"},
      {"1456e-1", "145.6", "an exponent that makes a frequency"},
      {"145.5", "145.5", "a plain number"},
      {".05109", "0.05109",
       "read one unit off the nearest binary64 value: the digits this reader reads back, not 0.051089999999999997"},
      {"-5", "-5", "a sign"},
      {"1E-5", "0.00001", "a small number without an exponent"},
      {"0", "0", "zero"},
      {"&H91", "145", "hexadecimal"},
      {"9007199254740993", "9007199254740992", "beyond the 53 bits: the value it is read as"},
      {"1E22", "10000000000000000000000", "a large power of ten, every digit written"},
      {"1E-300", "1E-300", "a plain form longer than the reader looks: the program's exponent form"},
      {"4.9E-324", "5E-324", "the smallest subnormal, as briefly as it reads back"},
  };
  for (const Case& c : cases) EXPECT_EQ(numberText(textToNumber(c.typed)), c.told) << c.why;
  EXPECT_EQ(numberText(1.7976931348623157e308), "1.7976931348623157E+308")
      << "the largest value, which no text reads back without overflow, still has its digits";
}

// Every value read back from its text is the value, and the text has no
// exponent where a plain one is short enough to be read.
TEST(NumberText, ReadsBackAsTheValue) {
  testing::RandomCases random(71);
  for (int i = 0; i < 5000; ++i) {
    double value = bitCast<double>(random.bits());
    // Uniform bit patterns include infinities and NaN, and those rounds are dropped, even ones
    // too, so fewer than 5000 values are compared.
    if (!std::isfinite(value) || std::fabs(value) > 1e300) continue;
    // Even rounds replace the pattern by a short decimal, for instance 12345 / 10^2 = 123.45, a
    // kind of value that random bits hardly ever give.
    if (i % 2 == 0) value = static_cast<double>(random.between(0, 99999999)) / std::pow(10.0, random.between(0, 9));
    const std::string text = numberText(value);
    EXPECT_EQ(textToNumber(text), value) << text << " " << testing::seedNote();
    // A drawn zero lies below the lower bound, so it is checked for reading back but not for its
    // form.
    if (std::fabs(value) >= 1e-200 && std::fabs(value) < 1e200) {
      EXPECT_EQ(text.find('E'), std::string::npos) << text << " " << testing::seedNote();
    }
  }
}

}  // namespace
}  // namespace kavolt
