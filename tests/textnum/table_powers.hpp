// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The power table's entries one by one, for the tests that check them: the
// program reaches them only through scaleByTablePowers, and a scale of a
// single group is that entry times the exact 1.

#include <cstdlib>
#include <stdexcept>
#include <string>

#include "textnum/decimal_powers.hpp"

namespace kavolt::testing {

// Whether 10^exponent is in the table: exponent = ±d, ±8·d (d = 1..7) or
// ±64·d (d = 1..5).
inline bool isTablePower(int exponent) {
  const int magnitude = std::abs(exponent);
  return (magnitude >= 1 && magnitude <= 7) || (magnitude % 8 == 0 && magnitude >= 8 && magnitude <= 56) ||
         (magnitude % 64 == 0 && magnitude >= 64 && magnitude <= MaxTablePower);
}

// 10^exponent as the table holds it; std::out_of_range for an exponent
// that is not in the table.
inline Extended tablePowerOfTen(int exponent) {
  if (!isTablePower(exponent)) throw std::out_of_range("10^" + std::to_string(exponent) + " is not in the power table");
  return scaleByTablePowers(Extended::fromInteger(1), exponent);
}

}  // namespace kavolt::testing
