// SPDX-License-Identifier: GPL-3.0-or-later
// textToNumber on the texts where its rules show: blanks, the end of the
// number, the 18-digit mantissa, the exponent, the limits of binary64, type
// marks and the "&" forms. Every case is a text and what it must give.

#include <gtest/gtest.h>

#include <bit>
#include <cfloat>
#include <cmath>
#include <string>
#include <vector>

#include "fatal/fatal_error.hpp"
#include "textnum/text_to_number.hpp"

namespace kavolt::testing {
namespace {

struct Reading {
  std::string text;
  double value;
};

struct FailingReading {
  std::string text;
  ErrorCode code;
};

std::string shown(const std::string& text) { return "\"" + text + "\""; }

void expectReadings(const std::vector<Reading>& cases) {
  for (const Reading& reading : cases) {
    SCOPED_TRACE(shown(reading.text));
    try {
      const double actual = textToNumber(reading.text);
      EXPECT_EQ(std::bit_cast<std::uint64_t>(actual), std::bit_cast<std::uint64_t>(reading.value))
          << "gave " << actual << ", wanted " << reading.value;
    } catch (const FatalError& error) {
      ADD_FAILURE() << "failed with code " << static_cast<int>(error.code());
    }
  }
}

void expectFailures(const std::vector<FailingReading>& cases) {
  for (const FailingReading& reading : cases) {
    SCOPED_TRACE(shown(reading.text));
    try {
      const double actual = textToNumber(reading.text);
      ADD_FAILURE() << "gave " << actual;
    } catch (const FatalError& error) {
      EXPECT_EQ(error.code(), reading.code);
    }
  }
}

// Empty fields and texts that are not numbers must read as +0, since an
// empty channel entry still converts.
TEST(TextToNumber, NothingNumericIsPositiveZero) {
  expectReadings({{"", 0.0}, {"        ", 0.0}, {"-0", 0.0}, {"-", 0.0}, {".", 0.0}, {"+.", 0.0},
                  {"abc", 0.0}, {"E5", 0.0}, {"-0.000E7", 0.0}, {"- . E", 0.0}, {"\t\n", 0.0}});
}

// Blanks, tabs, line feeds and carriage returns vanish inside the decimal
// form: typed "1 4 5.5" is 145.5.
TEST(TextToNumber, SkipsBlanksAnywhereInTheDecimalForm) {
  expectReadings({{" 1 4 5.5", 145.5}, {"\t\n145.5", 145.5}, {"1\t4\r5\n.5", 145.5}, {"- 5", -5.0},
                  {"1 E 3", 1000.0}, {"1E - 3", 0.001}, {"\r145", 145.0}});
}

// The number ends at the first character that fits nothing; the rest of
// the text is ignored.
TEST(TextToNumber, StopsAtTheFirstCharacterThatDoesNotFit) {
  expectReadings({{"145,5", 145.0}, {"1.2.3", 1.2}, {"145.5 MHz", 145.5}, {"12-3", 12.0}, {"1E3E4", 1000.0},
                  {"1e+-3", 1.0}, {"7x9", 7.0}, {std::string("12\0" "34", 5), 12.0}, {"++5", 0.0}});
}

// The ordinary frequency texts give the binary64 value nearest the decimal.
TEST(TextToNumber, ReadsFrequencyTexts) {
  expectReadings({{"145.0125", 145.0125}, {"144.300", 144.3}, {"145.538", 145.538}, {"145.5379", 145.5379},
                  {"146.7875", 146.7875}, {".5", 0.5}, {"5.", 5.0}, {"+438.6500", 438.65}, {"-9.9", -9.9},
                  {"0000145.0125", 145.0125}, {"2.5E-3", 0.0025}});
}

TEST(TextToNumber, ReadsBothExponentLetters) {
  expectReadings({{"1E3", 1000.0}, {"1e3", 1000.0}, {"1D3", 1000.0}, {"1d3", 1000.0}, {"1E+3", 1000.0},
                  {"1E", 1.0}, {"1E+", 1.0}, {"1E-", 1.0}, {".5E1", 5.0}, {"5E-1", 0.5}, {"1E0003", 1000.0}});
}

// Only 18 digits from the first non-zero one count; the others are cut,
// not rounded, but still move the point. The fixed multiplication order
// can land one ulp from the nearest value.
TEST(TextToNumber, KeepsEighteenDigitsAndTheFixedScaling) {
  expectReadings({{"123456789012345678901234", 1.2345678901234569E+23},
                  {".05109", 0.051089999999999997},
                  {"0.00000000000000000000123456789012345678999", 1.2345678901234568E-21},
                  {"1234567890123456789", 1234567890123456768.0},
                  {"100000000000000000000", 1E20}});
}

// The largest binary64 value itself, and everything above it, is Overflow;
// tiny values become subnormal or zero without error.
TEST(TextToNumber, OverflowsAtTheLargestDouble) {
  expectFailures({{"1E400", ErrorCode::Overflow},
                  {"1.8E308", ErrorCode::Overflow},
                  {"-1.8E308", ErrorCode::Overflow},
                  {"1.797693134862316E308", ErrorCode::Overflow},
                  {"1E99999", ErrorCode::Overflow},
                  {"0.0000000000000000001E330", ErrorCode::Overflow}});
  expectReadings({{"1.797693134862315E308", 1.797693134862315E308}, {"1E308", 1E308}});
}

TEST(TextToNumber, UnderflowsQuietly) {
  expectReadings({{"1E-400", 0.0}, {"1E-99999", 0.0}, {"-1E-400", -0.0}, {"2E-324", 0.0},
                  {"5E-324", 0x1p-1074}, {"4.9406564584124654E-324", 0x1p-1074},
                  {"2.2250738585072014E-308", DBL_MIN}, {"1E-310", 1E-310}});
}

// Type marks: "#" and "!" change nothing; "%" and "&" demand an integer
// form in range, else "Type mismatch" (a typed "145.5%" ends the run).
TEST(TextToNumber, AcceptsFittingTypeMarks) {
  expectReadings({{"12#", 12.0}, {"12!", 12.0}, {"12.5#", 12.5}, {"1E3!", 1000.0}, {"12%", 12.0}, {"12 %", 12.0},
                  {"-32768%", -32768.0}, {"32767%", 32767.0}, {"0%", 0.0}, {"40000&", 40000.0},
                  {"2147483647&", 2147483647.0}, {"-2147483648&", -2147483648.0}, {"145%    ", 145.0},
                  {"00000000000000000000000012%", 12.0}, {"12$", 12.0}});
}

TEST(TextToNumber, RefusesTypeMarksThatDoNotFit) {
  expectFailures({{"12.5%", ErrorCode::TypeMismatch}, {"12.%", ErrorCode::TypeMismatch},
                  {"32768%", ErrorCode::TypeMismatch}, {"-32769%", ErrorCode::TypeMismatch},
                  {"40000%", ErrorCode::TypeMismatch}, {"%", ErrorCode::TypeMismatch},
                  {"-%", ErrorCode::TypeMismatch}, {"1E3%", ErrorCode::TypeMismatch},
                  {"1D%", ErrorCode::TypeMismatch}, {"1.5&", ErrorCode::TypeMismatch},
                  {"2147483648&", ErrorCode::TypeMismatch},
                  {"99999999999999999999%", ErrorCode::TypeMismatch}, {"145.5%  ", ErrorCode::TypeMismatch}});
}

// The "&" forms: hexadecimal and octal, read as 16-bit numbers unless an
// "&" follows the digits.
TEST(TextToNumber, ReadsHexadecimalAndOctal) {
  expectReadings({{"&H91", 145.0}, {"&h91", 145.0}, {"&HfF", 255.0}, {"&HFFFF", -1.0}, {"&H8000", -32768.0},
                  {"&H7FFF", 32767.0}, {"&HFFFF&", 65535.0}, {"&H10000", 65536.0}, {"&HFFFFFFFF", -1.0},
                  {"&O17", 15.0}, {"&o17", 15.0}, {"&17", 15.0}, {"&18", 1.0}, {"&H", 0.0}, {"&O", 0.0}, {"&", 0.0},
                  {"&H-1", -1.0}, {"&H-8000", -32768.0}, {"&-17", -15.0}, {"&H+10", 16.0},
                  {"  &H10", 16.0}, {"&H1G", 1.0}, {"&H 1", 0.0}, {"&H7FFF%", 32767.0}, {"&HFFFF#", -1.0}});
}

TEST(TextToNumber, RefusesTypeMarksThatDoNotFitTheAmpersandForms) {
  expectFailures({{"&HFFFF%", ErrorCode::TypeMismatch}, {"&H%", ErrorCode::TypeMismatch},
                  {"&H8000%", ErrorCode::TypeMismatch}, {"&H&", ErrorCode::TypeMismatch},
                  {"&O%", ErrorCode::TypeMismatch}});
}

// Only the first 255 characters are looked at: what stands after them,
// a type mark included, does not count.
TEST(TextToNumber, LooksAtTheFirst255CharactersOnly) {
  const std::string blanks254(254, ' ');
  expectReadings({{blanks254 + "7", 7.0}, {blanks254 + "78", 7.0}, {std::string(255, ' ') + "7", 0.0},
                  {blanks254 + "7%", 7.0}, {std::string(254, '0') + "1", 1.0},
                  {std::string(255, '0') + "1", 0.0}, {std::string(253, '0') + "12.5%", 12.0}});
}

}  // namespace
}  // namespace kavolt::testing
