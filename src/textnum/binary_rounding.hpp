// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Rounding of an exact binary value to a floating-point format: the single
// step behind every arithmetic result and every store into binary32/binary64.
// Round to nearest, ties to even, gradual underflow, and "Overflow" for a
// result beyond the format's largest finite value.

#include <cstdint>

#include "textnum/binary_format.hpp"
#include "textnum/uint128.hpp"

namespace kavolt {

// The magnitude significand × 2^exponent, plus `inexact` when non-zero bits
// of the true value lie below the lowest bit of `significand`.
struct WideValue {
  Uint128 significand;
  int exponent;
  bool inexact = false;
};

// The rounding rule itself, which every rounding of the number code takes:
// value × 2^exponent with its lowest `dropped` bits (at least one) rounded
// off to nearest, ties to even. `inexact` says that non-zero bits lie below
// all of `value`, so that a dropped half is more than a half. The kept bits
// must fit `precision` bits (fewer than Bits has) until a carry out of the
// top one, which is taken back into the exponent.
// 1. The kept bits, and the dropped ones left-aligned in a word of their
//    own: a half is then the top bit alone. Dropping more bits than `value`
//    has leaves them all below that half.
// 2. Up when the dropped part is more than a half, or exactly a half and the
//    kept bits are odd.
// 3. A carry out of the top kept bit gives a new leading bit: keep one bit
//    less (a zero) and count one more in the exponent.
template <typename Bits>
constexpr BinaryMagnitude roundOffLowBits(Bits value, int exponent, int dropped, bool inexact, int precision) {
  constexpr int width = 8 * sizeof(Bits);
  constexpr Bits half = Bits{1} << (width - 1);
  Bits kept = 0;
  Bits rest = 0;
  if (dropped < width) {
    kept = value >> dropped;
    rest = value << (width - dropped);
  } else if (dropped == width) {
    rest = value;
  } else {
    inexact = inexact || value != 0;
  }

  if (rest > half || (rest == half && (inexact || (kept & 1) != 0))) ++kept;

  exponent += dropped;
  if ((kept >> precision) != 0) {
    kept >>= 1;
    ++exponent;
  }
  return {static_cast<std::uint64_t>(kept), exponent};
}

// Rounds to nearest, ties to even; fatalError(ErrorCode::Overflow) when the
// rounded value does not fit the format. A zero significand gives zero.
BinaryMagnitude roundToFormat(WideValue value, BinaryFormat format);

}  // namespace kavolt
