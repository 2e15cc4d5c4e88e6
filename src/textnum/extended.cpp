// SPDX-License-Identifier: GPL-3.0-or-later
#include "textnum/extended.hpp"

#include <bit>
#include <cmath>

#include "fatal/fatal_error.hpp"

namespace kavolt {

namespace {

// A non-zero magnitude with the leading bit at position 63, and the
// exponent that goes with it (below the format's range for a subnormal).
struct NormalizedMagnitude {
  std::uint64_t significand;
  int exponent;
};

NormalizedMagnitude normalized(std::uint64_t significand, int exponent) {
  const int shift = std::countl_zero(significand);
  return {significand << shift, exponent - shift};
}

// Shifts right by `count`, reporting whether non-zero bits fell out.
Uint128 shiftRightSticky(Uint128 value, int count, bool& inexact) {
  if (count == 0) return value;
  if (count >= 128) {
    inexact = inexact || value != 0;
    return 0;
  }
  inexact = inexact || (value & ((Uint128{1} << count) - 1)) != 0;
  return value >> count;
}

// |a| < |b|, valid because a normal value always has bit 63 set and a
// subnormal one has the lowest exponent of all.
bool magnitudeLess(const Extended& a, const Extended& b) {
  if (a.exponent() != b.exponent()) {
    if (a.isZero() || b.isZero()) return a.isZero() && !b.isZero();
    return a.exponent() < b.exponent();
  }
  return a.significand() < b.significand();
}

}  // namespace

Extended Extended::rounded(bool negative, WideValue value) {
  const BinaryMagnitude r = roundToFormat(value, ExtendedFormat);
  return Extended(negative, r.significand, r.exponent);
}

Extended Extended::fromUnnormalizedParts(bool negative, std::uint64_t significand, int exponent) {
  // Far outside the range the result is decided without arithmetic, which
  // keeps the exponent arithmetic below from wrapping.
  constexpr int farOutside = 1 << 20;
  if (significand == 0 || exponent < -farOutside) return Extended(negative, 0, 0);
  if (exponent > farOutside) fatalError(ErrorCode::Overflow);
  return rounded(negative, {significand, exponent});
}

// A finite value is taken apart by its encoding and normalized: a subnormal
// binary64 or binary32 value is a normal extended one.
template <typename Float>
inline Extended Extended::widened(Float value) {
  if (!std::isfinite(value)) fatalError(ErrorCode::Overflow);
  const BinaryParts parts = decodeBinary(value);
  if (parts.magnitude.significand == 0) return Extended(parts.negative, 0, 0);
  const NormalizedMagnitude m = normalized(parts.magnitude.significand, parts.magnitude.exponent);
  return Extended(parts.negative, m.significand, m.exponent);
}

Extended Extended::fromDouble(double value) { return widened(value); }
Extended Extended::fromFloat(float value) { return widened(value); }

Extended Extended::fromInteger(std::int64_t value) {
  const bool negative = value < 0;
  // Unsigned negation: the magnitude of INT64_MIN, 2^63, fits as well.
  const std::uint64_t magnitude = negative ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
  if (magnitude == 0) return Extended();
  const NormalizedMagnitude m = normalized(magnitude, 0);
  return Extended(negative, m.significand, m.exponent);
}

// A normal value whose result is a normal value of the narrower format
// needs no alignment: its significand loses its lowest bits, rounded off
// inline. Subnormal results, a possible overflow and zero go the general way.
template <typename Float>
inline Float Extended::narrowed() const {
  constexpr BinaryFormat format = Interchange<Float>::Format;
  const int leadingExponent = ExtendedFormat.leadingBitExponent(exponent_);
  const bool normalToNormal =
      (significand_ >> 63) != 0 && leadingExponent >= format.minExponent && leadingExponent < format.maxExponent;
  constexpr int droppedBits = ExtendedFormat.precision - format.precision;
  const BinaryMagnitude rounded = normalToNormal
                                      ? roundOffLowBits(significand_, exponent_, droppedBits, false, format.precision)
                                      : roundToFormat({significand_, exponent_}, format);
  return encodeBinary<Float>(isNegative(), rounded);
}

double Extended::roundToDouble() const { return narrowed<double>(); }
float Extended::roundToFloat() const { return narrowed<float>(); }

Extended Extended::operator-() const { return Extended(!isNegative(), significand_, exponent_); }

// Addition of two values:
// 1. A zero operand gives the other one (two zeros: -0 only if both are).
// 2. Order the operands so that |x| >= |y|.
// 3. Put both significands 62 bits up in 128 bits, at x's exponent: two
//    bits of headroom for the carry, and y shifted right into the guard
//    bits, its lost bits remembered as `inexact`.
// 4. Add or subtract the magnitudes; the result has x's sign. A subtraction
//    from which bits of y were lost takes one unit more, so that the lost
//    fraction reads as a positive remainder below the lowest bit.
// 5. Round once. An exact zero difference is +0 (round to nearest).
Extended operator+(Extended a, Extended b) {
  if (a.isZero()) return b.isZero() ? Extended(a.isNegative() && b.isNegative(), 0, 0) : b;
  if (b.isZero()) return a;

  const bool swap = magnitudeLess(a, b);
  const Extended& x = swap ? b : a;
  const Extended& y = swap ? a : b;

  constexpr int headroom = 62;
  bool inexact = false;
  const Uint128 xWide = Uint128{x.significand_} << headroom;
  const Uint128 yWide = shiftRightSticky(Uint128{y.significand_} << headroom, x.exponent_ - y.exponent_, inexact);
  const int exponent = x.exponent_ - headroom;

  if (x.isNegative() == y.isNegative()) return Extended::rounded(x.isNegative(), {xWide + yWide, exponent, inexact});

  // |x| >= |y|; with bits lost, y was shifted by 63 or more, so xWide is far
  // above yWide and the extra unit cannot underflow.
  const Uint128 difference = xWide - yWide - (inexact ? 1 : 0);
  if (difference == 0 && !inexact) return Extended();
  return Extended::rounded(x.isNegative(), {difference, exponent, inexact});
}

Extended operator-(Extended a, Extended b) { return a + (-b); }

// The 128-bit product of the significands is exact; one rounding.
// 1. Two normal operands give a product with its leading bit at 126 or 127:
//    put it at 127 (a shift by one, exact), keep the upper 64 bits and
//    round the lower 64 off, inline; that is the path of every scaling
//    step of the text reading.
// 2. Anything else (a subnormal operand, a result near the ends of the
//    range) takes the general rounding.
Extended operator*(Extended a, Extended b) {
  const bool negative = a.isNegative() != b.isNegative();
  if (a.isZero() || b.isZero()) return Extended(negative, 0, 0);
  const Uint128 product = Uint128{a.significand_} * b.significand_;
  if ((a.significand_ & b.significand_) >> 63 != 0) {
    const bool leadingAt127 = (product >> 127) != 0;
    const Uint128 aligned = leadingAt127 ? product : product << 1;  // exact
    const int exponent = a.exponent_ + b.exponent_ - (leadingAt127 ? 0 : 1);
    const BinaryMagnitude r = roundOffLowBits(aligned, exponent, 64, false, ExtendedFormat.precision);
    if (r.exponent >= ExtendedFormat.minLowBitExponent() && r.exponent <= ExtendedFormat.maxLowBitExponent())
      return Extended(negative, r.significand, r.exponent);
  }
  return Extended::rounded(negative, {product, a.exponent_ + b.exponent_});
}

// Division:
// 1. Normalize both significands to bit 63 (a subnormal operand too).
// 2. (a << 64) / b gives a quotient of 64 or 65 bits; two more quotient
//    bits from the remainder guarantee a round bit below the 64 kept ones.
// 3. A non-zero final remainder marks the quotient inexact; round once.
Extended operator/(Extended a, Extended b) {
  if (b.isZero()) fatalError(ErrorCode::DivisionByZero);
  const bool negative = a.isNegative() != b.isNegative();
  if (a.isZero()) return Extended(negative, 0, 0);

  const NormalizedMagnitude n = normalized(a.significand_, a.exponent_);
  const NormalizedMagnitude d = normalized(b.significand_, b.exponent_);
  const Uint128 numerator = Uint128{n.significand} << 64;
  const Uint128 quotient = numerator / d.significand;
  const Uint128 remainder = (numerator % d.significand) << 2;
  const Uint128 wideQuotient = (quotient << 2) | (remainder / d.significand);
  const bool inexact = remainder % d.significand != 0;
  return Extended::rounded(negative, {wideQuotient, n.exponent - d.exponent - 66, inexact});
}

}  // namespace kavolt
