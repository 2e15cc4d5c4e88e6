#pragma once
// The powers of ten that scale a decimal mantissa: 10^1 ... 10^7, 10^8,
// 10^16 ... 10^56, 10^64, 10^128 ... 10^320 and their reciprocals, each the
// exact power (or reciprocal) rounded to the nearest 64-bit significand.
// The table is computed at compile time with exact integer arithmetic.

#include "textnum/extended.hpp"

namespace kavolt {

// The largest power in the table (and the largest reciprocal).
inline constexpr int maxTablePower = 320;

// Whether 10^exponent is in the table: exponent = ±d, ±8·d (d = 1..7) or
// ±64·d (d = 1..5).
bool isTablePower(int exponent);

// 10^exponent as the table holds it; std::out_of_range for an exponent
// that is not in the table.
Extended tablePowerOfTen(int exponent);

// value × 10^scale the way the text reading scales: |scale| = g0 + 8·g1 +
// 64·g2 (g0, g1 from 0 to 7), then one multiplication by the table power
// (the reciprocal for a negative scale) per non-zero group, in the order
// g0, g1, g2, each rounded to 64 bits. std::out_of_range beyond ±383.
Extended scaleByTablePowers(Extended value, int scale);

}  // namespace kavolt
