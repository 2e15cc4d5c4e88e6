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
  static Extended fromParts(bool negative, std::uint64_t significand, int exponent);

  // One rounding of the exact binary64/binary32 value; "Overflow" when the
  // rounded value is too large for the format.
  double roundToDouble() const;
  float roundToFloat() const;

  friend Extended operator+(const Extended& a, const Extended& b);
  friend Extended operator-(const Extended& a, const Extended& b);
  friend Extended operator*(const Extended& a, const Extended& b);
  friend Extended operator/(const Extended& a, const Extended& b);
  Extended operator-() const;

  // Numeric comparison: +0 and -0 are equal.
  friend bool operator==(const Extended& a, const Extended& b);
  friend std::weak_ordering operator<=>(const Extended& a, const Extended& b);

  // The value is (-1)^negative × significand × 2^exponent. A normal value
  // has bit 63 of the significand set; a subnormal one has the exponent
  // extendedFormat.minExponent - 63; zero has significand 0 and exponent 0.
  bool isNegative() const { return negative_; }
  bool isZero() const { return significand_ == 0; }
  std::uint64_t significand() const { return significand_; }
  int exponent() const { return exponent_; }

 private:
  constexpr Extended(bool negative, std::uint64_t significand, int exponent)
      : negative_(negative), significand_(significand), exponent_(exponent) {}
  // The one rounding of an exact (or sticky) wide result.
  static Extended rounded(bool negative, WideValue value);

  bool negative_ = false;
  std::uint64_t significand_ = 0;
  int exponent_ = 0;
};

}  // namespace kavolt
