// SPDX-License-Identifier: GPL-3.0-or-later
// singleToText on arbitrary binary32 bit patterns. The expected text is
// built here by another route: the exact decimal expansion of the value from
// printf, rounded half up to seven digits by hand, then laid out in the fixed
// or the exponent form. printf's own seven-digit rounding (half even) must
// agree except on an exact tie, and textToNumber must read the text back as
// the seven-digit value.

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "fatal/fatal_error.hpp"
#include "fuzz_input.hpp"
#include "textnum/single_to_text.hpp"
#include "textnum/text_to_number.hpp"

namespace kavolt::fuzzing {
namespace {

// A positive value as digits D (no leading or trailing zero) times 10^x.
struct Decimal {
  std::string digits;
  int exponent = 0;
};

// printf prints a binary32 value exactly with 120 digits after the first:
// no binary32 value needs more than 112 significant digits.
Decimal exactDecimal(float magnitude) {
  char text[160];
  std::snprintf(text, sizeof text, "%.120e", static_cast<double>(magnitude));
  const char* e = std::strchr(text, 'e');
  Decimal exact;
  for (const char* c = text; c < e; ++c)
    if (*c != '.') exact.digits += *c;
  exact.exponent = std::atoi(e + 1) - static_cast<int>(exact.digits.size()) + 1;
  return exact;
}

void dropTrailingZeros(Decimal& number) {
  while (number.digits.size() > 1 && number.digits.back() == '0') {
    number.digits.pop_back();
    ++number.exponent;
  }
}

// Seven significant digits; an eighth digit of 5 or more rounds up.
Decimal roundHalfUp(Decimal exact, bool& tie) {
  const std::size_t cut = exact.digits.size() - 7;
  tie = exact.digits[7] == '5' && exact.digits.find_first_not_of('0', 8) == std::string::npos;
  const bool up = exact.digits[7] >= '5';
  exact.digits.resize(7);
  exact.exponent += static_cast<int>(cut);
  if (up) {
    int i = 6;
    while (i >= 0 && exact.digits[static_cast<std::size_t>(i)] == '9')
      exact.digits[static_cast<std::size_t>(i--)] = '0';
    if (i < 0) {
      exact.digits = "1000000";
      ++exact.exponent;
    } else {
      ++exact.digits[static_cast<std::size_t>(i)];
    }
  }
  dropTrailingZeros(exact);
  return exact;
}

std::string layOut(bool negative, const Decimal& number) {
  const std::string& d = number.digits;
  const int n = static_cast<int>(d.size());
  const int x = number.exponent;
  std::string text = negative ? "-" : " ";
  if (std::abs(x) <= 7 && x + n <= 7) {
    if (x >= 0) return text + d + std::string(static_cast<std::size_t>(x), '0');
    if (x + n > 0)
      return text + d.substr(0, static_cast<std::size_t>(x + n)) + "." + d.substr(static_cast<std::size_t>(x + n));
    return text + "." + std::string(static_cast<std::size_t>(-(x + n)), '0') + d;
  }
  text += d.substr(0, 1);
  if (n > 1) text += "." + d.substr(1);
  const int shown = x + n - 1;
  char exponent[8];
  std::snprintf(exponent, sizeof exponent, "E%c%02d", shown < 0 ? '-' : '+', std::abs(shown));
  return text + exponent;
}

bool withinOneUlp(double a, double b) { return a == b || std::nextafter(a, b) == b; }

}  // namespace
}  // namespace kavolt::fuzzing

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace kavolt::fuzzing;

  // Eight hexadecimal digits (the seed files, readable) or four raw bytes.
  std::uint32_t bits = 0;
  const std::string hex(reinterpret_cast<const char*>(data), size < 8 ? size : 8);
  if (size >= 8 && hex.find_first_not_of("0123456789abcdefABCDEF") == std::string::npos)
    bits = static_cast<std::uint32_t>(std::strtoul(hex.c_str(), nullptr, 16));
  else
    std::memcpy(&bits, data, size < sizeof bits ? size : sizeof bits);
  const float value = std::bit_cast<float>(bits);
  char shownValue[64];
  std::snprintf(shownValue, sizeof shownValue, "%a (%.9g)", static_cast<double>(value), static_cast<double>(value));

  if (!std::isfinite(value)) {
    try {
      kavolt::singleToText(value);
    } catch (const kavolt::FatalError& error) {
      require(error.code() == kavolt::ErrorCode::Overflow, [&] {
        return std::string("non-finite ") + shownValue + " fails with " + std::string(kavolt::errorText(error.code()));
      });
      return 0;
    }
    invariantBroken(std::string("non-finite ") + shownValue + " gives a text");
  }

  const std::string text = kavolt::singleToText(value);
  if (value == 0.0f) {
    require(text == " 0", [&] { return std::string("zero gives ") + quoted(text); });
    return 0;
  }

  bool tie = false;
  const Decimal rounded = roundHalfUp(exactDecimal(std::fabs(value)), tie);
  const std::string expected = layOut(std::signbit(value), rounded);
  require(text == expected,
          [&] { return std::string(shownValue) + " gives " + quoted(text) + ", expected " + quoted(expected); });
  require(text.size() <= 13,
          [&] { return std::string(shownValue) + " gives " + quoted(text) + ", longer than 13 characters"; });

  // printf's seven digits, rounded half even: the same unless the value lies
  // exactly halfway.
  char printed[32];
  std::snprintf(printed, sizeof printed, "%.6e", static_cast<double>(std::fabs(value)));
  const double printedValue = std::strtod(printed, nullptr);
  const double roundedValue = std::strtod((rounded.digits + "e" + std::to_string(rounded.exponent)).c_str(), nullptr);
  require(tie || printedValue == roundedValue, [&] {
    return std::string(shownValue) + ": printf rounds to " + printed + ", half up gives " + quoted(text);
  });

  // Read back, the text is the seven-digit value (textToNumber may be one
  // unit in the last place off for texts with an exponent or many decimals).
  const double reread = kavolt::textToNumber(text);
  const double signedRounded = std::signbit(value) ? -roundedValue : roundedValue;
  require(withinOneUlp(reread, signedRounded),
          [&] { return std::string(shownValue) + ": " + quoted(text) + " reads back as " + std::to_string(reread); });
  return 0;
}
