#pragma once
// Rounding of an exact binary value to a floating-point format: the single
// step behind every arithmetic result and every store into binary32/binary64.
// Round to nearest, ties to even, gradual underflow, and "Overflow" for a
// result beyond the format's largest finite value.

#include <cstdint>

#include "textnum/uint128.hpp"

namespace kavolt {

struct BinaryFormat {
  int precision;    // significand bits, the leading one included
  int minExponent;  // power of two of the smallest normal value
  int maxExponent;  // power of two of the leading bit of the largest finite value
};

inline constexpr BinaryFormat extendedFormat{64, -16382, 16383};
inline constexpr BinaryFormat binary64Format{53, -1022, 1023};
inline constexpr BinaryFormat binary32Format{24, -126, 127};

// The magnitude significand × 2^exponent, plus `inexact` when non-zero bits
// of the true value lie below the lowest bit of `significand`.
struct WideValue {
  Uint128 significand;
  int exponent;
  bool inexact = false;
};

// A rounded magnitude significand × 2^exponent. A normal result has its
// leading bit at position precision-1; a subnormal one has exponent
// minExponent-(precision-1) and a smaller significand; zero is 0 × 2^0.
struct RoundedValue {
  std::uint64_t significand;
  int exponent;
};

// Rounds to nearest, ties to even; fatalError(ErrorCode::Overflow) when the
// rounded value does not fit the format. A zero significand gives zero.
RoundedValue roundToFormat(WideValue value, BinaryFormat format);

}  // namespace kavolt
