// SPDX-License-Identifier: GPL-3.0-or-later
#include "textnum/number_scan.hpp"

#include <algorithm>
#include <array>
#include <limits>

#include "fatal/fatal_error.hpp"

namespace kavolt {

namespace {

// Far outside 32 bits, still far from wrapping.
constexpr std::int64_t IntegerCap = std::int64_t{1} << 40;

// Blank, tab, line feed, carriage return: one test for the usual digit.
bool isSkippedInNumber(char c) {
  constexpr std::uint64_t skipped = (1ull << ' ') | (1ull << '\t') | (1ull << '\n') | (1ull << '\r');
  const auto code = static_cast<unsigned char>(c);
  return code <= ' ' && ((skipped >> code) & 1) != 0;
}
bool isDigit(char c) { return c >= '0' && c <= '9'; }
bool isExponentLetter(char c) { return c == 'E' || c == 'e' || c == 'D' || c == 'd'; }

// A cursor over the examined characters; '\0' past the end (a text may hold
// a NUL byte too: it fits nothing, so it ends the number just the same).
class Cursor {
 public:
  Cursor(std::string_view text, std::size_t position) : text_(text), position_(position) {}
  char peek() const { return position_ < text_.size() ? text_[position_] : '\0'; }
  void advance() { ++position_; }
  void skipBlanks() {
    while (position_ < text_.size() && isSkippedInNumber(text_[position_])) ++position_;
  }
  // The next character after any blanks.
  char peekAfterBlanks() {
    skipBlanks();
    return peek();
  }

 private:
  std::string_view text_;
  std::size_t position_;
};

int radixDigitValue(char c, int base) {
  int value = 99;
  if (isDigit(c)) value = c - '0';
  else if (c >= 'A' && c <= 'F') value = c - 'A' + 10;
  else if (c >= 'a' && c <= 'f') value = c - 'a' + 10;
  return value < base ? value : -1;
}

// 10^0 ... 10^18 for padding the mantissa: a lookup, not a chain of
// multiplications.
constexpr auto PowersOfTen = [] {
  std::array<std::uint64_t, MantissaDigits + 1> powers{};
  powers[0] = 1;
  for (std::size_t i = 1; i < powers.size(); ++i) powers[i] = powers[i - 1] * 10;
  return powers;
}();

std::uint64_t powerOfTen(int n) { return PowersOfTen[static_cast<std::size_t>(n)]; }

}  // namespace

// The decimal form:
// 1. An optional sign.
// 2. Mantissa digits with at most one point: zeros before the first
//    non-zero digit count only after the point (Z); from the first
//    non-zero digit on, 18 digits form M and every digit before the point
//    counts in L.
// 3. An optional exponent: "E" or "D", a sign, digits saturating at 32767.
// 4. The scale e = X + L - Z - 18 and M padded to 18 digits.
// 5. The type mark is the next character after blanks. An integer form
//    (digits, no point, no exponent) has all its L digits in M when L <= 18;
//    a longer one is far outside 32 bits anyway.
DecimalScan scanDecimalForm(std::string_view text, std::size_t position, TypeMarkSubject& subject) {
  Cursor cursor(text, position);
  DecimalScan scan;

  char c = cursor.peekAfterBlanks();
  if (c == '+' || c == '-') {
    scan.negative = c == '-';
    cursor.advance();
    c = cursor.peekAfterBlanks();
  }

  bool anyDigit = false;
  bool seenNonZero = false;
  int keptDigits = 0;
  int digitsBeforePoint = 0;  // L
  int zerosAfterPoint = 0;    // Z
  const auto keepDigit = [&](char digit) {
    seenNonZero = true;
    if (keptDigits < MantissaDigits) {
      scan.mantissa = scan.mantissa * 10 + static_cast<std::uint64_t>(digit - '0');
      ++keptDigits;
    }
  };
  for (; isDigit(c); c = cursor.peekAfterBlanks()) {
    cursor.advance();
    anyDigit = true;
    if (c == '0' && !seenNonZero) continue;
    keepDigit(c);
    ++digitsBeforePoint;
  }
  const bool seenPoint = c == '.';
  if (seenPoint) {
    cursor.advance();
    for (c = cursor.peekAfterBlanks(); isDigit(c); c = cursor.peekAfterBlanks()) {
      cursor.advance();
      anyDigit = true;
      if (c == '0' && !seenNonZero) {
        ++zerosAfterPoint;
        continue;
      }
      keepDigit(c);
    }
  }

  const bool exponentLetter = isExponentLetter(c);
  int exponentValue = 0;  // X
  if (exponentLetter) {
    cursor.advance();
    bool exponentNegative = false;
    c = cursor.peekAfterBlanks();
    if (c == '+' || c == '-') {
      exponentNegative = c == '-';
      cursor.advance();
      c = cursor.peekAfterBlanks();
    }
    for (; isDigit(c); c = cursor.peekAfterBlanks()) {
      cursor.advance();
      exponentValue = std::min(exponentValue * 10 + (c - '0'), MaxExponentDigitsValue);
    }
    if (exponentNegative) exponentValue = -exponentValue;
  }

  if (seenNonZero) {
    scan.mantissa *= powerOfTen(MantissaDigits - keptDigits);
    scan.scale = exponentValue + digitsBeforePoint - zerosAfterPoint - MantissaDigits;
  }

  if (anyDigit && !seenPoint && !exponentLetter) {
    const std::int64_t magnitude =
        digitsBeforePoint <= MantissaDigits
            ? static_cast<std::int64_t>(scan.mantissa / powerOfTen(MantissaDigits - digitsBeforePoint))
            : IntegerCap;
    subject.integerValue = scan.negative ? -magnitude : magnitude;
  }
  subject.mark = c;
  return scan;
}

// The "&" form:
// 1. "H" selects base 16, "O" base 8; any other character also selects
//    base 8 and is read as the first digit position.
// 2. An optional sign right after the prefix, then the digits of the base,
//    accumulated as an unsigned 32-bit value (longer texts wrap; the
//    program's fields are too short for that).
// 3. A "-" negates in 32-bit two's complement.
// 4. Unless "&" follows the digits at once, a value with zero upper 16 bits
//    is read as a signed 16-bit number, any other as signed 32-bit.
// 5. The type mark (after blanks) is checked against the signed 32-bit
//    value; without digits there is no integer form.
RadixScan scanRadixForm(std::string_view text, std::size_t position, TypeMarkSubject& subject) {
  Cursor cursor(text, position);
  cursor.advance();  // the "&"

  int base = 8;
  const char prefix = cursor.peek();
  if (prefix == 'H' || prefix == 'h') {
    base = 16;
    cursor.advance();
  } else if (prefix == 'O' || prefix == 'o') {
    cursor.advance();
  }

  bool negative = false;
  if (cursor.peek() == '+' || cursor.peek() == '-') {
    negative = cursor.peek() == '-';
    cursor.advance();
  }

  std::uint32_t bits = 0;
  bool anyDigit = false;
  for (int digit = radixDigitValue(cursor.peek(), base); digit >= 0; digit = radixDigitValue(cursor.peek(), base)) {
    cursor.advance();
    anyDigit = true;
    bits = bits * static_cast<std::uint32_t>(base) + static_cast<std::uint32_t>(digit);
  }
  if (negative) bits = 0u - bits;

  const auto signed32 = static_cast<std::int32_t>(bits);
  const bool longMark = cursor.peek() == '&';
  RadixScan scan;
  scan.value = (!longMark && (bits >> 16) == 0) ? static_cast<std::int16_t>(bits) : signed32;

  if (anyDigit) subject.integerValue = signed32;
  subject.mark = cursor.peekAfterBlanks();
  return scan;
}

void checkTypeMark(const TypeMarkSubject& subject) {
  const auto fits = [&](std::int64_t low, std::int64_t high) {
    return subject.integerValue && *subject.integerValue >= low && *subject.integerValue <= high;
  };
  if (subject.mark == '%' && !fits(std::numeric_limits<std::int16_t>::min(), std::numeric_limits<std::int16_t>::max()))
    fatalError(ErrorCode::TypeMismatch);
  if (subject.mark == '&' && !fits(std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()))
    fatalError(ErrorCode::TypeMismatch);
}

}  // namespace kavolt
