// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The arithmetic stage of reading a decimal number text: ±M × 10^e in
// extended precision with the fixed power table, then one rounding to
// binary64.

#include <cstdint>

namespace kavolt {

// The scale is limited to this range before scaling.
inline constexpr int MinDecimalScale = -346;
inline constexpr int MaxDecimalScale = 314;

// ±mantissa × 10^scale as binary64; +0 for a zero mantissa. "Overflow" for
// a magnitude at or above the largest binary64 value.
double decimalToDouble(bool negative, std::uint64_t mantissa, int scale);

}  // namespace kavolt
