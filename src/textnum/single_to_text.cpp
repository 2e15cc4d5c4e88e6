// SPDX-License-Identifier: GPL-3.0-or-later
#include "textnum/single_to_text.hpp"

#include <cmath>
#include <cstdint>

#include "fatal/fatal_error.hpp"
#include "textnum/decimal_digits.hpp"

namespace kavolt {

namespace {

constexpr int SignificantDigits = 7;
constexpr std::uint32_t SevenDigitLimit = 10000000;

// The value as D × 10^x: n digits D (1 to 7) without trailing zeros.
struct ShortDecimal {
  std::uint32_t digits;
  int count;
  int exponent;
};

// Seven digits, the eighth rounding half up (on the exact value: the cut
// digits beyond it only ever add), trailing zeros dropped.
ShortDecimal roundToSevenDigits(float magnitude) {
  const LeadingDigits leading = leadingDecimalDigits(magnitude);
  std::uint32_t digits = leading.digits / 10;
  int exponent = leading.exponent + 1;
  if (leading.digits % 10 >= 5) ++digits;
  if (digits == SevenDigitLimit) {  // 9999999.5 → 1000000 × 10^1
    digits /= 10;
    ++exponent;
  }
  int count = SignificantDigits;
  while (digits % 10 == 0) {
    digits /= 10;
    ++exponent;
    --count;
  }
  return {digits, count, exponent};
}

// The digits of D, most significant first, into `out`; returns the end.
char* writeDigits(const ShortDecimal& number, char* out) {
  char reversed[SignificantDigits] = {};
  std::uint32_t rest = number.digits;
  for (int i = 0; i < number.count; ++i) {
    reversed[i] = static_cast<char>('0' + rest % 10);
    rest /= 10;
  }
  for (int i = number.count - 1; i >= 0; --i) *out++ = reversed[i];
  return out;
}

char* writeZeros(int count, char* out) {
  while (count-- > 0) *out++ = '0';
  return out;
}

// Fixed form: D x zeros; or digits, point, digits; or point, zeros, D.
char* writeFixed(const ShortDecimal& number, char* out) {
  const int integerDigits = number.exponent + number.count;
  if (number.exponent >= 0) return writeZeros(number.exponent, writeDigits(number, out));
  if (integerDigits <= 0) {
    *out++ = '.';
    return writeDigits(number, writeZeros(-integerDigits, out));
  }
  char all[SignificantDigits] = {};
  const char* end = writeDigits(number, all);
  const char* point = all + integerDigits;
  for (const char* c = all; c < point; ++c) *out++ = *c;
  *out++ = '.';
  for (const char* c = point; c < end; ++c) *out++ = *c;
  return out;
}

// Exponent form: d[.ddd]E±xx, the exponent with at least two digits.
char* writeExponentForm(const ShortDecimal& number, char* out) {
  char all[SignificantDigits] = {};
  const char* end = writeDigits(number, all);
  *out++ = all[0];
  if (number.count > 1) {
    *out++ = '.';
    for (const char* c = all + 1; c < end; ++c) *out++ = *c;
  }
  int exponent = number.exponent + number.count - 1;
  *out++ = 'E';
  *out++ = exponent < 0 ? '-' : '+';
  if (exponent < 0) exponent = -exponent;
  if (exponent >= 100) *out++ = static_cast<char>('0' + exponent / 100);
  *out++ = static_cast<char>('0' + exponent / 10 % 10);
  *out++ = static_cast<char>('0' + exponent % 10);
  return out;
}

}  // namespace

// 1. Sign position: "-" for a negative value, else a blank; zero (of
//    either sign) is " 0".
// 2. Round the exact magnitude to seven significant digits, half up, and
//    drop trailing zeros: D × 10^x with n digits.
// 3. Fixed form when |x| <= 7 and x + n <= 7, else exponent form.
Text singleToText(float value) {
  if (!std::isfinite(value)) fatalError(ErrorCode::Overflow);
  if (value == 0.0f) return " 0";

  char text[16];
  char* out = text;
  *out++ = std::signbit(value) ? '-' : ' ';
  const ShortDecimal number = roundToSevenDigits(std::fabs(value));
  const bool fixed = number.exponent >= -SignificantDigits && number.exponent <= SignificantDigits &&
                     number.exponent + number.count <= SignificantDigits;
  out = fixed ? writeFixed(number, out) : writeExponentForm(number, out);
  return Text(text, static_cast<std::size_t>(out - text));
}

}  // namespace kavolt
