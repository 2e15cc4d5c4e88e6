// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A 128-bit unsigned integer made of two 64-bit halves, for the 32-bit
// targets (x86, ARM) whose GCC has no unsigned __int128. It behaves as that
// type does: arithmetic modulo 2^128, shifts by 0 to 127, conversions from
// any integer (a negative one wraps) and explicit ones back to the low bits.
// Everything is constexpr, since the power tables are built at compile time.

#include <compare>
#include <concepts>
#include <cstdint>

namespace kavolt {

class PairUint128 {
 public:
  constexpr PairUint128() = default;
  template <std::integral Int>
  constexpr PairUint128(Int value)  // NOLINT: implicit, as for a built-in integer
      : high_(value < 0 ? ~std::uint64_t{0} : 0), low_(static_cast<std::uint64_t>(value)) {}
  static constexpr PairUint128 fromHalves(std::uint64_t high, std::uint64_t low) {
    PairUint128 r;
    r.high_ = high;
    r.low_ = low;
    return r;
  }

  template <std::integral Int>
  explicit constexpr operator Int() const {
    return static_cast<Int>(low_);
  }
  constexpr std::uint64_t high() const { return high_; }
  constexpr std::uint64_t low() const { return low_; }

  friend constexpr bool operator==(const PairUint128&, const PairUint128&) = default;
  friend constexpr std::strong_ordering operator<=>(const PairUint128&, const PairUint128&) = default;

  friend constexpr PairUint128 operator+(PairUint128 a, PairUint128 b) {
    const std::uint64_t low = a.low_ + b.low_;
    return fromHalves(a.high_ + b.high_ + (low < a.low_ ? 1 : 0), low);
  }
  friend constexpr PairUint128 operator-(PairUint128 a, PairUint128 b) {
    return fromHalves(a.high_ - b.high_ - (a.low_ < b.low_ ? 1 : 0), a.low_ - b.low_);
  }
  // The low 128 bits of the product: the full product of the low halves,
  // and the low halves of the two cross products in the upper half.
  friend constexpr PairUint128 operator*(PairUint128 a, PairUint128 b) {
    PairUint128 r = productOf(a.low_, b.low_);
    r.high_ += a.low_ * b.high_ + a.high_ * b.low_;
    return r;
  }
  friend constexpr PairUint128 operator/(PairUint128 a, PairUint128 b) {
    PairUint128 remainder;
    return divide(a, b, remainder);
  }
  friend constexpr PairUint128 operator%(PairUint128 a, PairUint128 b) {
    PairUint128 remainder;
    divide(a, b, remainder);
    return remainder;
  }

  friend constexpr PairUint128 operator&(PairUint128 a, PairUint128 b) {
    return fromHalves(a.high_ & b.high_, a.low_ & b.low_);
  }
  friend constexpr PairUint128 operator|(PairUint128 a, PairUint128 b) {
    return fromHalves(a.high_ | b.high_, a.low_ | b.low_);
  }
  friend constexpr PairUint128 operator^(PairUint128 a, PairUint128 b) {
    return fromHalves(a.high_ ^ b.high_, a.low_ ^ b.low_);
  }
  constexpr PairUint128 operator~() const { return fromHalves(~high_, ~low_); }

  // `count` from 0 to 127.
  friend constexpr PairUint128 operator<<(PairUint128 a, int count) {
    if (count == 0) return a;
    if (count >= 64) return fromHalves(a.low_ << (count - 64), 0);
    return fromHalves((a.high_ << count) | (a.low_ >> (64 - count)), a.low_ << count);
  }
  friend constexpr PairUint128 operator>>(PairUint128 a, int count) {
    if (count == 0) return a;
    if (count >= 64) return fromHalves(0, a.high_ >> (count - 64));
    return fromHalves(a.high_ >> count, (a.low_ >> count) | (a.high_ << (64 - count)));
  }

  constexpr PairUint128& operator+=(PairUint128 b) { return *this = *this + b; }
  constexpr PairUint128& operator-=(PairUint128 b) { return *this = *this - b; }
  constexpr PairUint128& operator*=(PairUint128 b) { return *this = *this * b; }
  constexpr PairUint128& operator/=(PairUint128 b) { return *this = *this / b; }
  constexpr PairUint128& operator%=(PairUint128 b) { return *this = *this % b; }
  constexpr PairUint128& operator&=(PairUint128 b) { return *this = *this & b; }
  constexpr PairUint128& operator|=(PairUint128 b) { return *this = *this | b; }
  constexpr PairUint128& operator<<=(int count) { return *this = *this << count; }
  constexpr PairUint128& operator>>=(int count) { return *this = *this >> count; }
  constexpr PairUint128& operator++() { return *this += 1; }

 private:
  // 64 × 64 bits in 32-bit halves: each partial product fits 64 bits, and
  // the middle sum with its carries does too.
  static constexpr PairUint128 productOf(std::uint64_t a, std::uint64_t b) {
    constexpr std::uint64_t mask = 0xFFFFFFFFu;
    const std::uint64_t aLow = a & mask, aHigh = a >> 32, bLow = b & mask, bHigh = b >> 32;
    const std::uint64_t lowLow = aLow * bLow;
    const std::uint64_t lowHigh = aLow * bHigh;
    const std::uint64_t highLow = aHigh * bLow;
    const std::uint64_t middle = (lowLow >> 32) + (lowHigh & mask) + (highLow & mask);
    return fromHalves(aHigh * bHigh + (lowHigh >> 32) + (highLow >> 32) + (middle >> 32),
                      (middle << 32) | (lowLow & mask));
  }

  static constexpr int bitLength(PairUint128 value) {
    if (value.high_ != 0) return 128 - __builtin_clzll(value.high_);
    return value.low_ == 0 ? 0 : 64 - __builtin_clzll(value.low_);
  }

  // Both within 64 bits: the machine's own division. Otherwise shift and
  // subtract, one quotient bit for each bit the dividend is longer than
  // the divisor. A zero divisor is the caller's fault, as for any integer.
  static constexpr PairUint128 divide(PairUint128 dividend, PairUint128 divisor, PairUint128& remainder) {
    if (dividend.high_ == 0 && divisor.high_ == 0) {
      remainder = PairUint128(dividend.low_ % divisor.low_);
      return PairUint128(dividend.low_ / divisor.low_);
    }
    remainder = dividend;
    if (dividend < divisor) return PairUint128(0);
    const int shift = bitLength(dividend) - bitLength(divisor);
    PairUint128 quotient;
    for (int bit = shift; bit >= 0; --bit) {
      const PairUint128 step = divisor << bit;
      if (remainder >= step) {
        remainder -= step;
        quotient |= PairUint128(1) << bit;
      }
    }
    return quotient;
  }

  // High half first: the defaulted comparison is then the numeric one.
  std::uint64_t high_ = 0;
  std::uint64_t low_ = 0;
};

}  // namespace kavolt
