#include "textnum/binary_rounding.hpp"

#include <algorithm>

#include "fatal/fatal_error.hpp"

namespace kavolt {

RoundedValue roundToFormat(WideValue value, BinaryFormat format) {
  if (value.significand == 0) return {0, 0};

  // 1. Left-align the significand in 128 bits. The round bit then always
  //    lies within the known bits (the format has at most 64), and the
  //    `inexact` bits stay below everything that is looked at.
  const int alignShift = 127 - highestBit(value.significand);
  const Uint128 aligned = value.significand << alignShift;
  const int alignedExponent = value.exponent - alignShift;
  const int leadingExponent = alignedExponent + 127;

  // 2. The lowest kept bit: precision-1 below the leading bit, but never
  //    below that of the subnormals (gradual underflow).
  const int keptLowExponent = std::max(leadingExponent, format.minExponent) - (format.precision - 1);
  const int shift = keptLowExponent - alignedExponent;  // at least 128-precision >= 64

  // 3. Split into the kept bits, the round bit (the first one dropped) and
  //    whether anything non-zero lies below the round bit.
  Uint128 kept = 0;
  bool roundBit = false;
  bool belowRound = value.inexact;
  if (shift <= 127) {
    kept = aligned >> shift;
    roundBit = ((aligned >> (shift - 1)) & 1) != 0;
    belowRound = belowRound || (aligned & ((Uint128{1} << (shift - 1)) - 1)) != 0;
  } else if (shift == 128) {
    roundBit = true;  // bit 127 is the leading one
    belowRound = belowRound || (aligned & ((Uint128{1} << 127) - 1)) != 0;
  } else {
    belowRound = true;  // everything lies below the round bit
  }

  // 4. Nearest, ties to even.
  if (roundBit && (belowRound || (kept & 1) != 0)) ++kept;

  // 5. Rounding up may carry into a new leading bit.
  int exponent = keptLowExponent;
  if (kept == Uint128{1} << format.precision) {
    kept >>= 1;
    ++exponent;
  }
  if (kept == 0) return {0, 0};

  // 6. Only a normal result can be too large.
  if (exponent + (format.precision - 1) > format.maxExponent) fatalError(ErrorCode::Overflow);
  return {static_cast<std::uint64_t>(kept), exponent};
}

}  // namespace kavolt
