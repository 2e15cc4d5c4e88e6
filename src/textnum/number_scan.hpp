// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The syntax stage of reading a number text: where the number starts and
// ends, what its digits say, and which type mark follows it. No arithmetic
// beyond integers happens here; the value comes after (decimal_value.hpp).

#include <cstdint>
#include <optional>
#include <string_view>

namespace kavolt {

// Only this many leading characters of a text are looked at.
inline constexpr std::size_t ExaminedCharacters = 255;
// The mantissa keeps this many digits from the first non-zero one.
inline constexpr int MantissaDigits = 18;
// The exponent's digits saturate here.
inline constexpr int MaxExponentDigitsValue = 32767;

// Decimal form: the value is ±mantissa × 10^scale.
struct DecimalScan {
  bool negative = false;
  // The first 18 digits from the first non-zero one, padded with zeros on
  // the right to exactly 18 digits; 0 when there is no non-zero digit.
  std::uint64_t mantissa = 0;
  int scale = 0;  // X + L - Z - 18, not yet limited
};

// Hexadecimal or octal form: the value after the 16- or 32-bit reading.
struct RadixScan {
  std::int32_t value = 0;
};

// What the type-mark check needs: the number as a signed integer when the
// text is an integer form (digits, no point, no exponent letter; for the
// "&" forms: at least one digit), saturated far outside 32 bits.
struct TypeMarkSubject {
  std::optional<std::int64_t> integerValue;
  char mark = '\0';  // the first character after the number, '\0' at the end
};

// Reads the decimal form starting at `position` (leading blanks already
// skipped); blanks, tabs, line feeds and carriage returns are skipped
// wherever they stand.
DecimalScan scanDecimalForm(std::string_view text, std::size_t position, TypeMarkSubject& subject);

// Reads the "&" form; `position` is that of the "&". No blanks are skipped
// inside it.
RadixScan scanRadixForm(std::string_view text, std::size_t position, TypeMarkSubject& subject);

// "Type mismatch" when a "%" or "&" mark does not fit the number before it.
void checkTypeMark(const TypeMarkSubject& subject);

}  // namespace kavolt
