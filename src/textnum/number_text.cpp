// SPDX-License-Identifier: GPL-3.0-or-later
#include "textnum/number_text.hpp"

#include <cstdint>
#include <vector>

#include "fatal/fatal_error.hpp"
#include "textnum/bit_cast.hpp"
#include "textnum/text_to_number.hpp"

namespace kavolt {
namespace {

// Turns a finite double into the shortest decimal text that textToNumber reads back as the same
// value. numberText expands the magnitude exactly with the big-integer Digits, rounds that
// expansion to 1, 2 and up to 17 digits, and tests each candidate until one matches. Plain
// notation goes through all digit counts before exponent notation gets a turn. Each rounding
// starts from the one exact expansion, so rounding errors don't add up.
constexpr int MostSignificantDigits = 17;  // enough for every binary64 value

// A whole number as decimal digits, most significant first.
class Digits {
 public:
  explicit Digits(std::uint64_t value) {
    do {
      digits_.push_back(static_cast<std::uint8_t>(value % 10));
      value /= 10;
    } while (value != 0);
  }
  void multiplyBy(unsigned factor) {
    unsigned carry = 0;
    for (std::uint8_t& digit : digits_) {
      // With factor 5 the largest product is 9 * 5 + 4 = 49, so the carry stays below the factor.
      const unsigned product = digit * factor + carry;
      digit = static_cast<std::uint8_t>(product % 10);
      carry = product / 10;
    }
    for (; carry != 0; carry /= 10) digits_.push_back(static_cast<std::uint8_t>(carry % 10));
  }
  std::string text() const {
    std::string text;
    for (auto at = digits_.rbegin(); at != digits_.rend(); ++at) text += static_cast<char>('0' + *at);
    return text;
  }

 private:
  std::vector<std::uint8_t> digits_;  // least significant first
};

// The magnitude's exact decimal expansion: its digits without leading
// zeros, and the power of ten of the first one.
struct Expansion {
  std::string digits;
  int exponent = 0;
};

Expansion exactExpansion(double magnitude) {
  const auto bits = bitCast<std::uint64_t>(magnitude);
  // The sign bit must be clear here, since the shift leaves it just above the 11 exponent bits.
  const int biased = static_cast<int>(bits >> 52);
  std::uint64_t significand = bits & ((std::uint64_t{1} << 52) - 1);
  // The value is significand × 2^power, where 1075 is the exponent bias 1023 plus the 52 fraction
  // bits. Subnormals have no implicit leading bit and share the power of biased exponent 1, which
  // is -1074.
  int power = biased == 0 ? -1074 : biased - 1075;
  if (biased != 0) significand |= std::uint64_t{1} << 52;
  Digits digits(significand);
  int scale = 0;  // the digits times 10^-scale
  for (; power > 0; --power) digits.multiplyBy(2);
  // m × 2^-k is m × 5^k × 10^-k.
  for (; power < 0; ++power, ++scale) digits.multiplyBy(5);
  const std::string text = digits.text();
  // For 0.5 the digits are a 5 and 52 zeros with scale 53, so the exponent is 53 - 1 - 53 = -1.
  return {text, static_cast<int>(text.size()) - 1 - scale};
}

// The expansion rounded half up to `count` significant digits.
Expansion rounded(const Expansion& exact, std::size_t count) {
  if (exact.digits.size() <= count) return exact;
  std::string digits = exact.digits.substr(0, count);
  int exponent = exact.exponent;
  if (exact.digits[count] >= '5') {
    // The carry runs left through the nines. 9.96 to two digits turns "99" into "00", then "100",
    // cut to "10" with exponent 1, and the zero loop leaves "1".
    std::size_t at = count;
    while (at > 0 && digits[at - 1] == '9') digits[--at] = '0';
    if (at == 0) {
      digits.insert(digits.begin(), '1');
      digits.pop_back();
      ++exponent;
    } else {
      ++digits[at - 1];
    }
  }
  while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
  return {digits, exponent};
}

std::string plainForm(const Expansion& number) {
  const auto length = static_cast<int>(number.digits.size());
  if (number.exponent < 0) return "0." + std::string(static_cast<std::size_t>(-number.exponent - 1), '0') + number.digits;
  // No fraction remains, so zeros fill up to the units place: "1" with exponent 3 gives "1000".
  if (number.exponent + 1 >= length)
    return number.digits + std::string(static_cast<std::size_t>(number.exponent + 1 - length), '0');
  const auto point = static_cast<std::size_t>(number.exponent + 1);
  return number.digits.substr(0, point) + "." + number.digits.substr(point);
}

std::string exponentForm(const Expansion& number) {
  std::string text = number.digits.substr(0, 1);
  if (number.digits.size() > 1) text += "." + number.digits.substr(1);
  const int exponent = number.exponent;
  return text + (exponent < 0 ? "E-" : "E+") + std::to_string(exponent < 0 ? -exponent : exponent);
}

// A candidate rounded up past the largest binary64 value overflows.
bool readsBackAs(const std::string& text, double value) {
  try {
    return textToNumber(text) == value;
  } catch (const FatalError&) {
    return false;
  }
}

}  // namespace

std::string numberText(double value) {
  // Negative zero compares equal to 0 as well, so it gets no sign.
  if (value == 0) return "0";
  const std::string sign = value < 0 ? "-" : "";
  const Expansion exact = exactExpansion(value < 0 ? -value : value);
  for (const bool plain : {true, false}) {
    for (std::size_t count = 1; count <= MostSignificantDigits; ++count) {
      const Expansion number = rounded(exact, count);
      const std::string text = sign + (plain ? plainForm(number) : exponentForm(number));
      if (readsBackAs(text, value)) return text;
    }
  }
  return sign + exponentForm(rounded(exact, MostSignificantDigits));
}

}  // namespace kavolt
