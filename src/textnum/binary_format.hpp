// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The binary floating-point formats the numbers live in, each described once:
// the 80-bit extended format of the arithmetic and the binary64 and binary32
// formats values are stored in; and the interchange encoding (sign, biased
// exponent, fraction) through which binary64 and binary32 values are taken
// apart and put together, one template for both widths.
//
// Two exponents describe where a value lies. A format's limits name the power
// of two of the leading significand bit, as the formats are usually written
// down; the parts of a value (Extended, BinaryMagnitude) name the power of two
// of the lowest bit, so that the value is significand × 2^exponent and
// arithmetic on parts needs no offsets. A full significand's leading bit lies
// fractionBits() above its lowest bit; the conversions below are where the
// two meet.

#include <cstdint>

#include "textnum/bit_cast.hpp"

namespace kavolt {

struct BinaryFormat {
  int precision;    // significand bits, the leading one included
  int minExponent;  // power of two of the leading bit of the smallest normal value
  int maxExponent;  // power of two of the leading bit of the largest finite value

  // The bits of a full significand below its leading one.
  constexpr int fractionBits() const { return precision - 1; }
  // The lowest bit's power of two of a full significand whose leading bit
  // is at 2^leadingExponent, and back.
  constexpr int lowBitExponent(int leadingExponent) const { return leadingExponent - fractionBits(); }
  constexpr int leadingBitExponent(int lowExponent) const { return lowExponent + fractionBits(); }
  // The lowest bit's power of two of the smallest normal value, which every
  // subnormal value shares, and of the largest finite value.
  constexpr int minLowBitExponent() const { return lowBitExponent(minExponent); }
  constexpr int maxLowBitExponent() const { return lowBitExponent(maxExponent); }
};

inline constexpr BinaryFormat ExtendedFormat{64, -16382, 16383};
inline constexpr BinaryFormat Binary64Format{53, -1022, 1023};
inline constexpr BinaryFormat Binary32Format{24, -126, 127};

// A magnitude of a format: significand × 2^exponent. A normal value has its
// leading bit at position fractionBits(); a subnormal one has the exponent
// minLowBitExponent() and a smaller significand; zero is 0 × 2^0.
struct BinaryMagnitude {
  std::uint64_t significand;
  int exponent;
};

// A finite binary64 or binary32 value taken apart: (-1)^negative × magnitude.
struct BinaryParts {
  bool negative;
  BinaryMagnitude magnitude;
};

// The interchange encodings: a sign bit, then a biased exponent field that
// holds the leading bit's power of two plus maxExponent (0 for subnormals and
// zero, all ones for infinities and NaNs), then the fraction: the significand
// without its leading one, which a normal value implies.
template <typename Float>
struct Interchange;

template <>
struct Interchange<double> {
  using Bits = std::uint64_t;
  static constexpr BinaryFormat Format = Binary64Format;
};

template <>
struct Interchange<float> {
  using Bits = std::uint32_t;
  static constexpr BinaryFormat Format = Binary32Format;
};

// `value` must be finite.
template <typename Float>
constexpr BinaryParts decodeBinary(Float value) {
  using Bits = typename Interchange<Float>::Bits;
  constexpr BinaryFormat format = Interchange<Float>::Format;
  constexpr int signPosition = 8 * sizeof(Bits) - 1;
  constexpr Bits hidden = Bits{1} << format.fractionBits();
  constexpr Bits exponentField = (Bits{1} << (signPosition - format.fractionBits())) - 1;

  const auto bits = bitCast<Bits>(value);
  const bool negative = (bits >> signPosition) != 0;
  const auto biased = static_cast<int>((bits >> format.fractionBits()) & exponentField);
  const Bits fraction = bits & (hidden - 1);
  if (biased == 0) {
    if (fraction == 0) return {negative, {0, 0}};
    return {negative, {fraction, format.minLowBitExponent()}};  // subnormal
  }
  return {negative, {fraction | hidden, format.lowBitExponent(biased - format.maxExponent)}};
}

// `magnitude` must be a magnitude of the format, as roundToFormat gives it.
template <typename Float>
constexpr Float encodeBinary(bool negative, BinaryMagnitude magnitude) {
  using Bits = typename Interchange<Float>::Bits;
  constexpr BinaryFormat format = Interchange<Float>::Format;
  constexpr int signPosition = 8 * sizeof(Bits) - 1;
  constexpr Bits hidden = Bits{1} << format.fractionBits();

  const Bits sign = Bits{negative} << signPosition;
  const auto significand = static_cast<Bits>(magnitude.significand);
  if (significand < hidden) return bitCast<Float>(sign | significand);  // subnormal or zero: exponent field 0
  const auto biased = static_cast<Bits>(format.leadingBitExponent(magnitude.exponent) + format.maxExponent);
  return bitCast<Float>(sign | (biased << format.fractionBits()) | (significand - hidden));
}

}  // namespace kavolt
