// SPDX-License-Identifier: GPL-3.0-or-later
// textToNumber on arbitrary bytes: it gives a finite binary64 value or ends
// with "Overflow" or "Type mismatch", nothing else, and the rules that do not
// depend on the digits hold for every text: leading blanks, blanks inside a
// decimal number, the case of letters and everything past character 255
// change nothing; a sign in front negates; an ordinary frequency text reads
// as the nearest binary64 value.

#include <algorithm>
#include <bit>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <utility>

#include "fatal/fatal_error.hpp"
#include "fuzz_input.hpp"
#include "textnum/text_to_number.hpp"

namespace kavolt::fuzzing {
namespace {

constexpr std::size_t Examined = 255;

struct Outcome {
  bool failed = false;
  double value = 0;
  ErrorCode code{};

  friend bool operator==(const Outcome& a, const Outcome& b) {
    if (a.failed != b.failed) return false;
    return a.failed ? a.code == b.code : std::bit_cast<std::uint64_t>(a.value) == std::bit_cast<std::uint64_t>(b.value);
  }
};

std::string describe(const Outcome& outcome) {
  if (outcome.failed) return std::string(errorText(outcome.code));
  char text[40];
  std::snprintf(text, sizeof text, "%.17g", outcome.value);
  return text;
}

Outcome read(const std::string& text) {
  Outcome outcome;
  try {
    outcome.value = textToNumber(text);
  } catch (const FatalError& error) {
    outcome.failed = true;
    outcome.code = error.code();
  }
  return outcome;
}

void requireSame(const std::string& a, const Outcome& outcomeA, const std::string& b, const char* rule) {
  const Outcome outcomeB = read(b);
  require(outcomeA == outcomeB, [&] {
    return std::string(rule) + ": " + quoted(a) + " gives " + describe(outcomeA) + ", " + quoted(b) + " gives " +
           describe(outcomeB);
  });
}

std::string upper(std::string text) {
  for (char& c : text)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return text;
}

bool isLeadingBlank(char c) { return c == ' ' || c == '\t' || c == '\n'; }

// Up to three integer digits and up to four decimals, built from the input:
// every such text must read as the binary64 value nearest to it.
void checkFrequencyText(FuzzInput& input) {
  const int integerDigits = input.inRange(0, 3);
  const int decimals = input.inRange(0, 4);
  const bool point = decimals > 0 || input.byte() % 2 == 0;
  std::string text;
  for (int i = 0; i < integerDigits; ++i) text += static_cast<char>('0' + input.byte() % 10);
  if (point) text += '.';
  for (int i = 0; i < decimals; ++i) text += static_cast<char>('0' + input.byte() % 10);
  const Outcome outcome = read(text);
  const double nearest = std::strtod(text.c_str(), nullptr);
  require(!outcome.failed && outcome.value == nearest,
          [&] { return "frequency text " + quoted(text) + " gives " + describe(outcome) + ", not the nearest value"; });
}

// What the reading rules say of a text, worked out here on their own: a
// type mismatch, the value of an "&" form, or the decimal number as
// ±M × 10^e, given as the text "±ME<e>" of 18 digits, which must read alike.
struct Expected {
  enum class Kind { Unknown, TypeMismatch, Value, SameAs } kind = Kind::Unknown;
  double value = 0;
  std::string canonical;

  static Expected typeMismatch() { return {Kind::TypeMismatch, 0, {}}; }
  static Expected valueOf(double value) { return {Kind::Value, value, {}}; }
  static Expected sameAs(std::string canonical) { return {Kind::SameAs, 0, std::move(canonical)}; }
};

bool isSkippedInNumber(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

int digitValue(char c, int base) {
  int value = 99;
  if (c >= '0' && c <= '9')
    value = c - '0';
  else if (c >= 'A' && c <= 'F')
    value = c - 'A' + 10;
  else if (c >= 'a' && c <= 'f')
    value = c - 'a' + 10;
  return value < base ? value : -1;
}

Expected expectedOfRadixForm(const std::string& text, std::size_t at) {
  const auto peek = [&] { return at < text.size() ? text[at] : '\0'; };
  ++at;  // the "&"
  int base = 8;
  if (peek() == 'H' || peek() == 'h') {
    base = 16;
    ++at;
  } else if (peek() == 'O' || peek() == 'o') {
    ++at;
  }
  const bool negative = peek() == '-';
  if (peek() == '+' || peek() == '-') ++at;
  std::uint64_t magnitude = 0;
  bool anyDigit = false;
  for (int digit; (digit = digitValue(peek(), base)) >= 0; ++at) {
    magnitude = magnitude * static_cast<std::uint64_t>(base) + static_cast<std::uint64_t>(digit);
    anyDigit = true;
    if (magnitude > 0xFFFFFFFFu) return {};  // beyond 32 bits the rules leave it open
  }
  // Whether blanks may stand before a type mark here is open too.
  if (isSkippedInNumber(peek())) return {};
  const auto bits = static_cast<std::uint32_t>(negative ? 0u - static_cast<std::uint32_t>(magnitude) : magnitude);
  const auto signed32 = static_cast<std::int32_t>(bits);
  const char mark = peek();
  if (mark == '%' && (!anyDigit || signed32 < -32768 || signed32 > 32767)) return Expected::typeMismatch();
  if (mark == '&' && !anyDigit) return Expected::typeMismatch();
  const double value = mark != '&' && (bits >> 16) == 0 ? static_cast<std::int16_t>(bits) : signed32;
  return Expected::valueOf(value);
}

Expected expectedOfDecimalForm(const std::string& text, std::size_t at) {
  const auto peek = [&] {
    while (at < text.size() && isSkippedInNumber(text[at])) ++at;
    return at < text.size() ? text[at] : '\0';
  };
  const auto isDigit = [](char c) { return c >= '0' && c <= '9'; };
  const bool negative = peek() == '-';
  if (peek() == '+' || peek() == '-') ++at;
  std::string digits;  // from the first non-zero digit on
  long beforePoint = 0, zerosAfterPoint = 0;
  bool point = false, anyDigit = false;
  for (char c; (c = peek()) == '.' ? !point : isDigit(c); ++at) {
    if (c == '.') {
      point = true;
      continue;
    }
    anyDigit = true;
    if (digits.empty() && c == '0') {
      if (point) ++zerosAfterPoint;
      continue;
    }
    digits += c;
    if (!point) ++beforePoint;
  }
  long exponent = 0;
  const bool exponentLetter = peek() == 'E' || peek() == 'e' || peek() == 'D' || peek() == 'd';
  if (exponentLetter) {
    ++at;
    const bool exponentNegative = peek() == '-';
    if (peek() == '+' || peek() == '-') ++at;
    for (char c; isDigit(c = peek()); ++at) exponent = std::min(exponent * 10 + (c - '0'), 32767L);
    if (exponentNegative) exponent = -exponent;
  }
  const char mark = peek();
  const bool integerForm = anyDigit && !point && !exponentLetter;
  if (mark == '%' || mark == '&') {
    const long limit = mark == '%' ? 32767 : 2147483647;
    const bool fits = integerForm && (digits.size() < 12 && (digits.empty() || std::stol(digits) <= limit + negative));
    if (!fits) return Expected::typeMismatch();
  }
  if (digits.empty()) return Expected::valueOf(0.0);
  std::string mantissa = digits.substr(0, 18);
  mantissa.resize(18, '0');
  const long scale = exponent + beforePoint - zerosAfterPoint - 18;
  return Expected::sameAs((negative ? "-" : "") + mantissa + "E" + std::to_string(scale));
}

Expected expectedOf(const std::string& whole) {
  const std::string text = whole.substr(0, Examined);
  std::size_t at = 0;
  while (at < text.size() && isLeadingBlank(text[at])) ++at;
  return at < text.size() && text[at] == '&' ? expectedOfRadixForm(text, at) : expectedOfDecimalForm(text, at);
}

void checkAgainstTheRules(const std::string& text, const Outcome& outcome) {
  const Expected expected = expectedOf(text);
  switch (expected.kind) {
    case Expected::Kind::Unknown:
      return;
    case Expected::Kind::TypeMismatch:
      require(outcome.failed && outcome.code == ErrorCode::TypeMismatch,
              [&] { return quoted(text) + " gives " + describe(outcome) + ", not Type mismatch"; });
      return;
    case Expected::Kind::Value:
      require(outcome == Outcome{false, expected.value}, [&] {
        return quoted(text) + " gives " + describe(outcome) + ", expected " + describe(Outcome{false, expected.value});
      });
      return;
    case Expected::Kind::SameAs:
      requireSame(text, outcome, expected.canonical, "the digits and the scale");
      return;
  }
}

}  // namespace
}  // namespace kavolt::fuzzing

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace kavolt::fuzzing;
  using kavolt::ErrorCode;

  FuzzInput input(data, size);
  const std::uint8_t choices = input.byte();
  const std::string text = input.rest();

  Outcome outcome;
  try {
    outcome = read(text);
  } catch (const std::exception& error) {
    invariantBroken(quoted(text) + " throws " + error.what());
  }
  if (outcome.failed) {
    require(outcome.code == ErrorCode::Overflow || outcome.code == ErrorCode::TypeMismatch,
            [&] { return quoted(text) + " ends with the unexpected error " + describe(outcome); });
  } else {
    require(std::isfinite(outcome.value), [&] { return quoted(text) + " gives " + describe(outcome); });
  }

  checkAgainstTheRules(text, outcome);

  // Only the first 255 characters are looked at.
  if (text.size() > Examined) requireSame(text, outcome, text.substr(0, Examined), "characters past 255 count");

  // Letters count in either case, in both forms.
  requireSame(text, outcome, upper(text), "case matters");

  // Leading blanks, tabs and line feeds are skipped.
  static constexpr char Blanks[] = {' ', '\t', '\n'};
  const std::string prefix(1 + choices % 3, Blanks[(choices >> 2) % 3]);
  if (text.size() + prefix.size() <= Examined) requireSame(text, outcome, prefix + text, "a leading blank counts");

  std::size_t start = 0;
  while (start < text.size() && isLeadingBlank(text[start])) ++start;
  const bool decimalForm = start == text.size() || text[start] != '&';

  // In the decimal form a blank may stand anywhere, before and after the
  // number, and between it and its type mark.
  if (decimalForm && text.size() < Examined) {
    const std::size_t at = text.empty() ? 0 : (static_cast<std::size_t>(choices) * 7) % (text.size() + 1);
    requireSame(text, outcome, text.substr(0, at) + ' ' + text.substr(at), "an inner blank counts");
  }

  // A sign before a decimal number: "+" changes nothing, "-" negates
  // (overflow stays overflow; a type mark may fit only one of the two).
  const std::string bare = text.substr(start);
  const bool startsWithNumber = !bare.empty() && (std::isdigit(static_cast<unsigned char>(bare[0])) || bare[0] == '.');
  if (startsWithNumber && bare.size() < Examined) {
    requireSame(bare, read(bare), "+" + bare, "a plus sign counts");
    const Outcome positive = read(bare);
    const Outcome negative = read("-" + bare);
    if (positive.failed && positive.code == ErrorCode::Overflow)
      require(negative.failed && negative.code == ErrorCode::Overflow,
              [&] { return quoted(bare) + " overflows, its negation gives " + describe(negative); });
    if (!positive.failed && !negative.failed)
      require(negative.value == -positive.value,
              [&] { return quoted(bare) + " gives " + describe(positive) + ", its negation " + describe(negative); });
  }

  FuzzInput shape(data, size);
  checkFrequencyText(shape);
  return 0;
}
