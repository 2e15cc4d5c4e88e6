// SPDX-License-Identifier: GPL-3.0-or-later
#include "random_cases.hpp"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdlib>

namespace kavolt::testing {

std::uint64_t testSeed() {
  static const std::uint64_t seed = [] {
    if (const char* fixed = std::getenv("KAVOLT_TEST_SEED")) return static_cast<std::uint64_t>(std::strtoull(fixed, nullptr, 10));
    std::random_device device;
    return (std::uint64_t{device()} << 32) ^ device();
  }();
  return seed;
}

std::string seedNote() {
  const std::string seed = std::to_string(testSeed());
  return "seed " + seed + " (rerun with KAVOLT_TEST_SEED=" + seed + ")";
}

std::uint64_t RandomCases::significandPattern() {
  switch (between(0, 7)) {
    case 0:
    case 1:
      return bits();
    case 2: {  // a few scattered bits
      std::uint64_t value = 0;
      for (auto n = between(1, 4); n > 0; --n) value |= std::uint64_t{1} << between(0, 63);
      return value;
    }
    case 3: {  // one run of ones
      const auto length = between(1, 64);
      const std::uint64_t run = length == 64 ? ~std::uint64_t{0} : (std::uint64_t{1} << length) - 1;
      return run << between(0, 64 - length);
    }
    case 4:  // random high part, zero low part: exact halves and ties
      return bits() & (~std::uint64_t{0} << between(0, 63));
    case 5:  // random high part, all-ones low part
      return bits() | ((std::uint64_t{1} << between(0, 63)) - 1);
    case 6:  // just above a power of two: the bits that fall out are few
      return (std::uint64_t{1} << 63) | static_cast<std::uint64_t>(between(0, 7));
    default:  // just below a power of two
      return ~static_cast<std::uint64_t>(between(0, 7));
  }
}

Extended RandomCases::extendedNear(int lowLead, int highLead) {
  std::uint64_t significand = significandPattern();
  if (significand == 0) significand = 1;
  significand <<= std::countl_zero(significand);
  const int lead = static_cast<int>(between(lowLead, highLead));
  // Below the smallest normal the bits that do not fit round away; that is
  // itself a subnormal case worth having.
  const int exponent = std::max(ExtendedFormat.lowBitExponent(lead), ExtendedFormat.minLowBitExponent() - 70);
  return Extended::fromParts(coin(), significand, std::min(exponent, ExtendedFormat.maxLowBitExponent()));
}

Extended RandomCases::extendedCloseTo(const Extended& x, int spread) {
  if (x.isZero()) return extendedNear(-spread, spread);
  const int lead = ExtendedFormat.leadingBitExponent(x.exponent()) - std::countl_zero(x.significand());
  return extendedNear(lead - spread, lead + spread);
}

double RandomCases::anyDouble() {
  std::uint64_t pattern = bits();
  if (coin()) {
    const std::uint64_t exponentField = pattern & (std::uint64_t{0x7FF} << 52);
    pattern = exponentField | (significandPattern() & ((std::uint64_t{1} << 52) - 1)) | (pattern & (std::uint64_t{1} << 63));
  }
  double value = std::bit_cast<double>(pattern);
  if (!std::isfinite(value)) value = std::bit_cast<double>(pattern & ~(std::uint64_t{1} << 62));
  return value;
}

float RandomCases::anyFloat() {
  std::uint32_t pattern = static_cast<std::uint32_t>(bits());
  if (coin()) {
    const std::uint32_t exponentField = pattern & (std::uint32_t{0xFF} << 23);
    pattern = exponentField | (static_cast<std::uint32_t>(significandPattern()) & ((std::uint32_t{1} << 23) - 1)) |
              (pattern & (std::uint32_t{1} << 31));
  }
  float value = std::bit_cast<float>(pattern);
  if (!std::isfinite(value)) value = std::bit_cast<float>(pattern & ~(std::uint32_t{1} << 30));
  return value;
}

}  // namespace kavolt::testing
