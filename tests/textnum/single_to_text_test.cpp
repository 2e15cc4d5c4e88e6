// SPDX-License-Identifier: GPL-3.0-or-later
// singleToText on the values where its rules show: the sign position, the
// half-up rounding of the exact binary value, dropped zeros, and the switch
// between fixed and exponent form. The frequency conversion cuts characters
// 5 and 6 out of these texts, so every character counts.

#include <gtest/gtest.h>

#include <cfloat>
#include <limits>
#include <string>
#include <vector>

#include "fatal/fatal_error.hpp"
#include "textnum/single_to_text.hpp"

namespace kavolt::testing {
namespace {

struct Written {
  float value;
  std::string text;
};

void expectTexts(const std::vector<Written>& cases) {
  for (const Written& written : cases) {
    EXPECT_EQ(singleToText(written.value), written.text) << "for " << written.value;
  }
}

TEST(SingleToText, WritesASignPosition) {
  expectTexts({{0.0f, " 0"}, {-0.0f, " 0"}, {1.0f, " 1"}, {-1.0f, "-1"}, {-124570.0f, "-124570"},
               {-7440.0f, "-7440"}, {-0.5f, "-.5"}});
}

TEST(SingleToText, WritesWholeNumbersUpToSevenDigitsWithoutAPoint) {
  expectTexts({{124570.0f, " 124570"}, {124560.0f, " 124560"}, {1234567.0f, " 1234567"},
               {9999999.0f, " 9999999"}, {1000000.0f, " 1000000"}, {2.5f, " 2.5"}});
}

// The digits come from the exact binary value: 8559.999 is held as
// 8559.9990234375, 124990.4 as 124990.3984375.
TEST(SingleToText, WritesFractionsFromTheExactValue) {
  expectTexts({{124990.3984375f, " 124990.4"}, {8559.9990234375f, " 8559.999"}, {99999.9921875f, " 99999.99"},
               {123.45678f, " 123.4568"}, {639.9999f, " 639.9999"}, {0.1f, " .1"}, {0.5f, " .5"},
               {0.1234567f, " .1234567"}, {0.99999994f, " .9999999"}});
}

// Half up, not to even: the eighth digit 5 always rounds up, on the exact
// value (12345.675 is held as 12345.6748046875 and rounds down).
TEST(SingleToText, RoundsHalfUp) {
  expectTexts({{1234567.5f, " 1234568"}, {1234568.5f, " 1234569"}, {1048576.5f, " 1048577"},
               {12345.675f, " 12345.67"}, {-1234568.5f, "-1234569"}});
}

// Rounding up can carry into a new leading digit and so change the form.
TEST(SingleToText, CarriesIntoTheNextPowerOfTen) {
  expectTexts({{0.009999999776482582f, " .01"}, {9.999999974752427e-07f, " .000001"},
               {999999995904.0f, " 1E+12"}, {9.99999993922529e-09f, " 1E-08"}});
}

TEST(SingleToText, WritesSmallFractionsWithLeadingZeros) {
  expectTexts({{0.0001234f, " .0001234"}, {0.00001f, " .00001"}, {0.0000001f, " .0000001"},
               {0.0000012f, " .0000012"}, {0.01f, " .01"}});
}

// Exponent form beyond seven integer digits or seven places.
TEST(SingleToText, SwitchesToTheExponentForm) {
  expectTexts({{12345678.0f, " 1.234568E+07"}, {16777215.0f, " 1.677722E+07"}, {10000000.0f, " 1E+07"},
               {1E+10f, " 1E+10"}, {0.00000015f, " 1.5E-07"}, {0.001234567f, " 1.234567E-03"},
               {0.01234567f, " 1.234567E-02"}, {0.000001234567f, " 1.234567E-06"},
               {-0.000152587890625f, "-1.525879E-04"}, {3.2E+38f, " 3.2E+38"}, {10002960.0f, " 1.000296E+07"}});
}

TEST(SingleToText, WritesTheEndsOfTheFormat) {
  expectTexts({{FLT_MAX, " 3.402823E+38"}, {-FLT_MAX, "-3.402823E+38"}, {FLT_MIN, " 1.175494E-38"},
               {std::numeric_limits<float>::denorm_min(), " 1.401298E-45"}, {1E-40f, " 9.999946E-41"}});
}

TEST(SingleToText, RefusesValuesNoStoreProduces) {
  for (float value : {std::numeric_limits<float>::infinity(), -std::numeric_limits<float>::infinity(),
                      std::numeric_limits<float>::quiet_NaN()}) {
    try {
      singleToText(value);
      ADD_FAILURE() << "wrote " << value;
    } catch (const FatalError& error) {
      EXPECT_EQ(error.code(), ErrorCode::Overflow);
    }
  }
}

}  // namespace
}  // namespace kavolt::testing
