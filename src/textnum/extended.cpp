#include "textnum/extended.hpp"

#include <bit>
#include <cmath>

#include "fatal/fatal_error.hpp"
#include "textnum/bit_cast.hpp"

namespace kavolt {

namespace {

// The exponents of the lowest significand bit of normal values.
constexpr int lowestNormalExponent = extendedFormat.minExponent - 63;
constexpr int highestExponent = extendedFormat.maxExponent - 63;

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

std::uint64_t doubleBits(bool negative, RoundedValue magnitude) {
  std::uint64_t bits = std::uint64_t{negative} << 63;
  if (magnitude.significand == 0) return bits;
  constexpr std::uint64_t hidden = std::uint64_t{1} << 52;
  if (magnitude.significand >= hidden) {
    const auto biased = static_cast<std::uint64_t>(magnitude.exponent + 52 + 1023);
    return bits | (biased << 52) | (magnitude.significand - hidden);
  }
  return bits | magnitude.significand;  // subnormal: exponent field 0
}

std::uint32_t floatBits(bool negative, RoundedValue magnitude) {
  std::uint32_t bits = std::uint32_t{negative} << 31;
  if (magnitude.significand == 0) return bits;
  constexpr std::uint64_t hidden = std::uint64_t{1} << 23;
  const auto fraction = static_cast<std::uint32_t>(magnitude.significand);
  if (magnitude.significand >= hidden) {
    const auto biased = static_cast<std::uint32_t>(magnitude.exponent + 23 + 127);
    return bits | (biased << 23) | (fraction - static_cast<std::uint32_t>(hidden));
  }
  return bits | fraction;
}

}  // namespace

Extended Extended::rounded(bool negative, WideValue value) {
  const RoundedValue r = roundToFormat(value, extendedFormat);
  if (r.significand == 0) return Extended(negative, 0, 0);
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

Extended Extended::fromDouble(double value) {
  if (!std::isfinite(value)) fatalError(ErrorCode::Overflow);
  const auto bits = bitCast<std::uint64_t>(value);
  const bool negative = (bits >> 63) != 0;
  const auto biased = static_cast<int>((bits >> 52) & 0x7FF);
  std::uint64_t significand = bits & ((std::uint64_t{1} << 52) - 1);
  if (biased == 0 && significand == 0) return Extended(negative, 0, 0);
  int exponent = -1074;  // subnormal
  if (biased != 0) {
    significand |= std::uint64_t{1} << 52;
    exponent = biased - 1075;
  }
  const NormalizedMagnitude m = normalized(significand, exponent);
  return Extended(negative, m.significand, m.exponent);
}

Extended Extended::fromFloat(float value) {
  if (!std::isfinite(value)) fatalError(ErrorCode::Overflow);
  const auto bits = bitCast<std::uint32_t>(value);
  const bool negative = (bits >> 31) != 0;
  const auto biased = static_cast<int>((bits >> 23) & 0xFF);
  std::uint64_t significand = bits & ((std::uint32_t{1} << 23) - 1);
  if (biased == 0 && significand == 0) return Extended(negative, 0, 0);
  int exponent = -149;  // subnormal
  if (biased != 0) {
    significand |= std::uint64_t{1} << 23;
    exponent = biased - 150;
  }
  const NormalizedMagnitude m = normalized(significand, exponent);
  return Extended(negative, m.significand, m.exponent);
}

Extended Extended::fromInteger(std::int64_t value) {
  const bool negative = value < 0;
  // Unsigned negation: the magnitude of INT64_MIN, 2^63, fits as well.
  const std::uint64_t magnitude = negative ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
  if (magnitude == 0) return Extended();
  const NormalizedMagnitude m = normalized(magnitude, 0);
  return Extended(negative, m.significand, m.exponent);
}

// A normal value whose result is a normal value of the narrower format:
// the rounding is a shift and a round bit, done inline. Overflow, subnormal
// results and zero go the general way.
template <int precision, int minExponent, int maxExponent>
bool roundNormalInline(std::uint64_t significand, int exponent, RoundedValue& result) {
  constexpr int dropped = 64 - precision;
  const int leading = exponent + 63;
  if ((significand >> 63) == 0 || leading < minExponent || leading >= maxExponent) return false;
  std::uint64_t kept = significand >> dropped;
  const std::uint64_t rest = significand & ((std::uint64_t{1} << dropped) - 1);
  constexpr std::uint64_t half = std::uint64_t{1} << (dropped - 1);
  int lowExponent = exponent + dropped;
  if (rest > half || (rest == half && (kept & 1) != 0)) {
    if (++kept == std::uint64_t{1} << precision) {
      kept >>= 1;
      ++lowExponent;
    }
  }
  result = {kept, lowExponent};
  return true;
}

double Extended::roundToDouble() const {
  RoundedValue r;
  if (!roundNormalInline<53, -1022, 1023>(significand_, exponent_, r))
    r = roundToFormat({significand_, exponent_}, binary64Format);
  return bitCast<double>(doubleBits(isNegative(), r));
}

float Extended::roundToFloat() const {
  RoundedValue r;
  if (!roundNormalInline<24, -126, 127>(significand_, exponent_, r))
    r = roundToFormat({significand_, exponent_}, binary32Format);
  return bitCast<float>(floatBits(isNegative(), r));
}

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
//    keep the top 64 bits and round on the rest, inline; that is the path
//    of every scaling step of the text reading.
// 2. Anything else (a subnormal operand, a result near the ends of the
//    range) takes the general rounding.
Extended operator*(Extended a, Extended b) {
  const bool negative = a.isNegative() != b.isNegative();
  if (a.isZero() || b.isZero()) return Extended(negative, 0, 0);
  const Uint128 product = Uint128{a.significand_} * b.significand_;
  if ((a.significand_ & b.significand_) >> 63 != 0) {
    const int shift = (product >> 127) != 0 ? 64 : 63;
    std::uint64_t kept = static_cast<std::uint64_t>(product >> shift);
    const Uint128 dropped = product << (128 - shift);  // left-aligned
    constexpr Uint128 half = Uint128{1} << 127;
    int exponent = a.exponent_ + b.exponent_ + shift;
    if (dropped > half || (dropped == half && (kept & 1) != 0)) {
      if (++kept == 0) {  // carried out: 2^64
        kept = std::uint64_t{1} << 63;
        ++exponent;
      }
    }
    if (exponent >= lowestNormalExponent && exponent <= highestExponent) return Extended(negative, kept, exponent);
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
