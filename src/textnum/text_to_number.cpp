// SPDX-License-Identifier: GPL-3.0-or-later
#include "textnum/text_to_number.hpp"

#include <string_view>

#include "textnum/decimal_value.hpp"
#include "textnum/number_scan.hpp"

namespace kavolt {

namespace {

bool isLeadingBlank(char c) { return c == ' ' || c == '\t' || c == '\n'; }

}  // namespace

// 1. Look at no more than the first 255 characters.
// 2. Skip leading blanks, tabs and line feeds.
// 3. "&" starts the hexadecimal/octal form, anything else the decimal one.
// 4. Check the type mark, then give the value.
double textToNumber(const Text& text) {
  const std::string_view examined = std::string_view(text).substr(0, ExaminedCharacters);
  std::size_t start = 0;
  while (start < examined.size() && isLeadingBlank(examined[start])) ++start;

  TypeMarkSubject subject;
  if (start < examined.size() && examined[start] == '&') {
    const RadixScan scan = scanRadixForm(examined, start, subject);
    checkTypeMark(subject);
    return scan.value;
  }
  const DecimalScan scan = scanDecimalForm(examined, start, subject);
  checkTypeMark(subject);
  return decimalToDouble(scan.negative, scan.mantissa, scan.scale);
}

}  // namespace kavolt
