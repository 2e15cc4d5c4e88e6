// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The powers of ten that scale a decimal mantissa: 10^1 ... 10^7, 10^8,
// 10^16 ... 10^56, 10^64, 10^128 ... 10^320 and their reciprocals, each the
// exact power (or reciprocal) rounded to the nearest 64-bit significand.
// The table is computed at compile time with exact integer arithmetic.

#include "textnum/extended.hpp"

namespace kavolt {

// The largest power in the table (and the largest reciprocal).
inline constexpr int MaxTablePower = 320;
// The largest |scale| the table reaches: 7 + 8·7 + 64·5.
inline constexpr int MaxScale = 383;

// value × 10^scale the way the text reading scales: |scale| = g0 + 8·g1 +
// 64·g2 (g0, g1 from 0 to 7), then one multiplication by the table power
// (the reciprocal for a negative scale) per non-zero group, in the order
// g0, g1, g2, each rounded to 64 bits. std::out_of_range beyond ±MaxScale.
// A scale of one group scales by that table entry alone, so 1 × 10^k is
// the entry itself (the product of 1 and a 64-bit value is exact).
Extended scaleByTablePowers(Extended value, int scale);

}  // namespace kavolt
