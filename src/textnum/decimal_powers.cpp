// SPDX-License-Identifier: GPL-3.0-or-later
#include "textnum/decimal_powers.hpp"

#include <array>
#include <cstdint>
#include <stdexcept>
#include <string>

#include "textnum/uint128.hpp"

namespace kavolt {

namespace {

// A natural number of up to 832 bits: 5^320 needs 744, and the long
// division below keeps a remainder of at most twice the divisor.
class BigNatural {
 public:
  static constexpr int LimbCount = 13;

  constexpr explicit BigNatural(std::uint64_t value) { limbs_[0] = value; }

  constexpr void multiplyBy(std::uint64_t factor) {
    Uint128 carry = 0;
    for (auto& limb : limbs_) {
      const Uint128 product = Uint128{limb} * factor + carry;
      limb = static_cast<std::uint64_t>(product);
      carry = product >> 64;
    }
  }

  constexpr void shiftLeftOne() {
    std::uint64_t carry = 0;
    for (auto& limb : limbs_) {
      const std::uint64_t next = limb >> 63;
      limb = (limb << 1) | carry;
      carry = next;
    }
  }

  constexpr void subtract(const BigNatural& other) {
    std::uint64_t borrow = 0;
    for (int i = 0; i < LimbCount; ++i) {
      const std::uint64_t a = limbs_[i];
      const std::uint64_t b = other.limbs_[i];
      limbs_[i] = a - b - borrow;
      borrow = (a < b || (a == b && borrow != 0)) ? 1 : 0;
    }
  }

  constexpr bool lessThan(const BigNatural& other) const {
    for (int i = LimbCount - 1; i >= 0; --i)
      if (limbs_[i] != other.limbs_[i]) return limbs_[i] < other.limbs_[i];
    return false;
  }

  constexpr bool isZero() const {
    for (auto limb : limbs_)
      if (limb != 0) return false;
    return true;
  }

  constexpr int bitLength() const {
    for (int i = LimbCount - 1; i >= 0; --i)
      if (limbs_[i] != 0) return 64 * i + 64 - __builtin_clzll(limbs_[i]);
    return 0;
  }

  constexpr bool bit(int index) const { return ((limbs_[index / 64] >> (index % 64)) & 1) != 0; }

 private:
  std::array<std::uint64_t, LimbCount> limbs_{};
};

// 66 leading bits (bit 65 set) × 2^exponent, plus whether anything non-zero
// lies below them, rounded to a 64-bit significand.
constexpr BinaryMagnitude roundLeadingBits(Uint128 leading, bool inexact, int exponent) {
  return roundOffLowBits(leading, exponent, 2, inexact, ExtendedFormat.precision);
}

constexpr BigNatural powerOfFive(int k) {
  BigNatural power(1);
  for (int i = 0; i < k; ++i) power.multiplyBy(5);
  return power;
}

// 10^k = 5^k × 2^k:
// 1. Take the 66 leading bits of 5^k (all of it, shifted up, when shorter).
// 2. Note whether any lower bit is set.
// 3. Round to 64 bits; the exponent gains the shift and k.
constexpr BinaryMagnitude positivePower(int k) {
  const BigNatural five = powerOfFive(k);
  const int length = five.bitLength();
  Uint128 leading = 0;
  const int lowest = length > 66 ? length - 66 : 0;
  for (int i = length - 1; i >= lowest; --i) leading = (leading << 1) | (five.bit(i) ? 1 : 0);
  bool inexact = false;
  for (int i = 0; i < lowest; ++i) inexact = inexact || five.bit(i);
  const int shift = length - 66;  // negative when 5^k has fewer bits
  if (shift < 0) leading <<= -shift;
  return roundLeadingBits(leading, inexact, shift + k);
}

// 10^-k = 2^-k / 5^k, by binary long division:
// 1. Double the dividend 1 until it reaches 5^k: after t doublings
//    2^t >= 5^k > 2^(t-1), so the first quotient bit is 1.
// 2. Produce 66 quotient bits: q = floor(2^(t+65) / 5^k), with 2^65 <= q.
// 3. A non-zero remainder marks q inexact; round to 64 bits.
constexpr BinaryMagnitude reciprocalPower(int k) {
  const BigNatural divisor = powerOfFive(k);
  BigNatural remainder(1);
  int doublings = 0;
  while (remainder.lessThan(divisor)) {
    remainder.shiftLeftOne();
    ++doublings;
  }
  Uint128 quotient = 0;
  for (int i = 0; i < 66; ++i) {
    quotient <<= 1;
    if (!remainder.lessThan(divisor)) {
      remainder.subtract(divisor);
      quotient |= 1;
    }
    remainder.shiftLeftOne();
  }
  return roundLeadingBits(quotient, !remainder.isZero(), -(doublings + 65) - k);
}

// Index 0..6: 10^1..10^7; 7..13: 10^8..10^56; 14..18: 10^64..10^320.
constexpr int TableSize = 19;
constexpr int tableExponent(int index) {
  if (index < 7) return index + 1;
  if (index < 14) return 8 * (index - 6);
  return 64 * (index - 13);
}

template <bool reciprocal>
constexpr std::array<BinaryMagnitude, TableSize> makeTable() {
  std::array<BinaryMagnitude, TableSize> table{};
  for (int i = 0; i < TableSize; ++i)
    table[static_cast<std::size_t>(i)] = reciprocal ? reciprocalPower(tableExponent(i)) : positivePower(tableExponent(i));
  return table;
}

constexpr auto Powers = makeTable<false>();
constexpr auto Reciprocals = makeTable<true>();

// Spot checks of the generator: 10^1 .. 10^19 are exact 64-bit values.
static_assert(Powers[0].significand == 0xA000000000000000u && Powers[0].exponent == -60);
static_assert(Powers[7].significand == 0xBEBC200000000000u && Powers[7].exponent == -37);
static_assert(Reciprocals[0].significand == 0xCCCCCCCCCCCCCCCDu && Reciprocals[0].exponent == -67);
static_assert(tableExponent(TableSize - 1) == MaxTablePower);
static_assert(7 + 8 * 7 + MaxTablePower == MaxScale);

}  // namespace

// The table is laid out by group: the powers of g0 from index 0, those of
// 8·g1 from 7, those of 64·g2 from 14.
Extended scaleByTablePowers(Extended value, int scale) {
  const int magnitude = scale < 0 ? -scale : scale;
  if (magnitude > MaxScale) throw std::out_of_range("10^" + std::to_string(scale) + " is beyond the power table");
  const auto& table = scale < 0 ? Reciprocals : Powers;
  const auto apply = [&](int digit, int firstIndex) {
    if (digit == 0) return;
    const BinaryMagnitude& entry = table[static_cast<std::size_t>(firstIndex + digit - 1)];
    value = value * Extended::fromParts(false, entry.significand, entry.exponent);
  };
  apply(magnitude % 8, 0);
  apply(magnitude / 8 % 8, 7);
  apply(magnitude / 64, 14);
  return value;
}

}  // namespace kavolt
