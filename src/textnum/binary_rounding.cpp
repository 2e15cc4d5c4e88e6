// SPDX-License-Identifier: GPL-3.0-or-later
#include "textnum/binary_rounding.hpp"

#include <algorithm>

#include "fatal/fatal_error.hpp"

namespace kavolt {

// 1. Left-align the significand in 128 bits, so that its leading bit is bit
//    127: every bit the format keeps, and the first one dropped, are then
//    known bits (the format has at most 64), and the `inexact` bits stay
//    below everything that is looked at.
// 2. The lowest kept bit: a full significand below the leading bit, but
//    never below that of the subnormals (gradual underflow).
// 3. Round the bits below it off.
// 4. Only a normal result can be too large.
BinaryMagnitude roundToFormat(WideValue value, BinaryFormat format) {
  if (value.significand == 0) return {0, 0};

  const int alignShift = 127 - highestBit(value.significand);
  const Uint128 aligned = value.significand << alignShift;
  const int alignedExponent = value.exponent - alignShift;
  const int leadingExponent = alignedExponent + 127;

  const int keptLowExponent = format.lowBitExponent(std::max(leadingExponent, format.minExponent));
  const BinaryMagnitude rounded =
      roundOffLowBits(aligned, alignedExponent, keptLowExponent - alignedExponent, value.inexact, format.precision);

  if (rounded.significand == 0) return {0, 0};
  if (rounded.exponent > format.maxLowBitExponent()) fatalError(ErrorCode::Overflow);
  return rounded;
}

}  // namespace kavolt
