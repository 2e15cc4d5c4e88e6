// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The exact leading decimal digits of a binary32 value: the first stage of
// writing it as a number text. Every binary32 value is a dyadic rational,
// so its digits are computed exactly with integer arithmetic.

#include <cstdint>

namespace kavolt {

// The first eight significant digits, cut (not rounded): the magnitude is
// (digits + f) × 10^exponent with 10^7 <= digits < 10^8 and 0 <= f < 1.
struct LeadingDigits {
  std::uint32_t digits;
  int exponent;
};

// `magnitude` must be finite and greater than zero.
LeadingDigits leadingDecimalDigits(float magnitude);

}  // namespace kavolt
