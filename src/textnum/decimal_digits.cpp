// SPDX-License-Identifier: GPL-3.0-or-later
#include "textnum/decimal_digits.hpp"

#include "textnum/binary_format.hpp"
#include "textnum/uint128.hpp"

namespace kavolt {

namespace {

constexpr Uint128 powerOfTen(int n) {
  Uint128 power = 1;
  while (n-- > 0) power *= 10;
  return power;
}

// floor((a × b) / 2^shift) for a 128-bit product of at most 256 bits,
// when the result fits 64 bits.
Uint128 multiplyShiftRight(Uint128 a, Uint128 b, int shift) {
  const auto aLow = static_cast<std::uint64_t>(a), aHigh = static_cast<std::uint64_t>(a >> 64);
  const auto bLow = static_cast<std::uint64_t>(b), bHigh = static_cast<std::uint64_t>(b >> 64);
  const Uint128 lowLow = Uint128{aLow} * bLow;
  const Uint128 lowHigh = Uint128{aLow} * bHigh;
  const Uint128 highLow = Uint128{aHigh} * bLow;
  const Uint128 highHigh = Uint128{aHigh} * bHigh;
  const Uint128 middle = (lowLow >> 64) + static_cast<std::uint64_t>(lowHigh) + static_cast<std::uint64_t>(highLow);
  const Uint128 low = (middle << 64) | static_cast<std::uint64_t>(lowLow);
  const Uint128 high = highHigh + (lowHigh >> 64) + (highLow >> 64) + (middle >> 64);
  if (shift >= 128) return high >> (shift - 128);
  if (shift == 0) return low;
  return (high << (128 - shift)) | (low >> shift);
}

// floor(significand × 2^binaryExponent × 10^decimalExponent), exactly.
Uint128 scaledFloor(std::uint64_t significand, int binaryExponent, int decimalExponent) {
  if (decimalExponent < 0) {
    // A large value (at least 10^8): the integer m × 2^q fits 128 bits.
    return (Uint128{significand} << binaryExponent) / powerOfTen(-decimalExponent);
  }
  if (decimalExponent <= 31) {
    // m × 10^k fits 128 bits (2^24 × 10^31 < 2^128).
    const Uint128 scaled = Uint128{significand} * powerOfTen(decimalExponent);
    return binaryExponent >= 0 ? scaled << binaryExponent : scaled >> -binaryExponent;
  }
  // Tiny values: m × 10^k has up to 197 bits; q is then far below zero.
  const Uint128 partial = Uint128{significand} * powerOfTen(decimalExponent - 26);
  return multiplyShiftRight(partial, powerOfTen(26), -binaryExponent);
}

}  // namespace

// 1. Split the value into an integer significand m and a power of two q.
// 2. Estimate the decimal position of the leading digit from the binary
//    one: floor(E·log10 2) is the true position or one below it.
// 3. floor(value × 10^(7-position)) then has eight digits, or nine when the
//    estimate was one low; a ninth digit is cut off by one more division
//    (floor of a floor divided by ten is the floor of the tenth).
LeadingDigits leadingDecimalDigits(float magnitude) {
  const auto [significand, binaryExponent] = decodeBinary(magnitude).magnitude;

  const int leadingBinary = binaryExponent + highestBit(significand);
  const int position = (leadingBinary * 78913) >> 18;  // floor(E·log10 2) for |E| < 2^11
  int decimalExponent = 7 - position;
  Uint128 digits = scaledFloor(significand, binaryExponent, decimalExponent);
  if (digits >= 100000000) {
    digits /= 10;
    --decimalExponent;
  }
  return {static_cast<std::uint32_t>(digits), -decimalExponent};
}

}  // namespace kavolt
