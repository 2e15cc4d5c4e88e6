// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The 80-bit extended format of the arithmetic environment, modelled in
// software: a sign, a 64-bit significand and the extended exponent range,
// with every operation rounded once to nearest, ties to even. The model is
// the same on every CPU, so the image bytes are too; no `long double`.
//
// Only finite values exist. A result beyond the largest extended value, and
// any conversion of an infinity or a NaN into this type, is "Overflow";
// division by zero is "Division by zero". Results below the smallest normal
// value become subnormal or zero, like the hardware format's.

#include <compare>
#include <cstdint>

#include "textnum/binary_rounding.hpp"

namespace kavolt {

class Extended {
 public:
  // +0.
  constexpr Extended() = default;

  // Exact: every binary32, binary64 and 64-bit integer value fits.
  static Extended fromDouble(double value);
  static Extended fromFloat(float value);
  static Extended fromInteger(std::int64_t value);
  // ±significand × 2^exponent, rounded to this format (exact whenever it
  // fits, which it does for every normal-range value).
  static Extended fromParts(bool negative, std::uint64_t significand, int exponent) {
    if ((significand >> 63) != 0 && exponent >= ExtendedFormat.minLowBitExponent() &&
        exponent <= ExtendedFormat.maxLowBitExponent())
      return Extended(negative, significand, exponent);  // already normalized
    return fromUnnormalizedParts(negative, significand, exponent);
  }

  // One rounding of the exact binary64/binary32 value; "Overflow" when the
  // rounded value is too large for the format.
  double roundToDouble() const;
  float roundToFloat() const;

  friend Extended operator+(Extended a, Extended b);
  friend Extended operator-(Extended a, Extended b);
  friend Extended operator*(Extended a, Extended b);
  friend Extended operator/(Extended a, Extended b);
  Extended operator-() const;

  // Numeric comparison: +0 and -0 are equal.
  friend bool operator==(Extended a, Extended b) { return (a <=> b) == 0; }
  friend std::weak_ordering operator<=>(Extended a, Extended b) {
    if (a.isZero() && b.isZero()) return std::weak_ordering::equivalent;
    if (a.negative_ != b.negative_) return a.negative_ != 0 ? std::weak_ordering::less : std::weak_ordering::greater;
    // Same sign. Normal values have bit 63 set and subnormals the lowest
    // exponent, so magnitudes order by exponent, then significand; zero
    // (exponent 0) needs its own test.
    std::weak_ordering magnitude = std::weak_ordering::equivalent;
    if (a.isZero() || b.isZero()) magnitude = a.isZero() ? std::weak_ordering::less : std::weak_ordering::greater;
    else if (a.exponent_ != b.exponent_) magnitude = a.exponent_ <=> b.exponent_;
    else magnitude = a.significand_ <=> b.significand_;
    return a.negative_ != 0 ? 0 <=> magnitude : magnitude;
  }

  // The value is (-1)^negative × significand × 2^exponent, the exponent
  // being the lowest bit's. A normal value has bit 63 of the significand
  // set; a subnormal one has the exponent ExtendedFormat.minLowBitExponent();
  // zero has significand 0 and exponent 0.
  bool isNegative() const { return negative_ != 0; }
  bool isZero() const { return significand_ == 0; }
  std::uint64_t significand() const { return significand_; }
  int exponent() const { return exponent_; }

 private:
  constexpr Extended(bool negative, std::uint64_t significand, int exponent)
      : significand_(significand), exponent_(exponent), negative_(negative ? 1 : 0) {}
  static Extended fromUnnormalizedParts(bool negative, std::uint64_t significand, int exponent);
  // The one widening and the one narrowing, for binary64 and binary32 alike.
  template <typename Float>
  static Extended widened(Float value);
  template <typename Float>
  Float narrowed() const;
  // The one rounding of an exact (or sticky) wide result.
  static Extended rounded(bool negative, WideValue value);

  // 16 bytes without padding: the value travels in two registers and is
  // copied whole (a padded layout made GCC copy it in overlapping pieces,
  // which stalls store forwarding in the scaling loop).
  std::uint64_t significand_ = 0;
  std::int32_t exponent_ = 0;
  std::uint32_t negative_ = 0;  // 0 or 1
};

}  // namespace kavolt
