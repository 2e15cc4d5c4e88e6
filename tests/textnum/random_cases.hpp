// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Random inputs for the differential tests. Each test run draws a fresh seed
// (or takes KAVOLT_TEST_SEED) and names it in every failure message, so any
// failure can be replayed.

#include <cstdint>
#include <random>
#include <string>

#include "textnum/extended.hpp"

namespace kavolt::testing {

// The seed of this run, the same for every test of the process.
std::uint64_t testSeed();
// "seed 1234 (rerun with KAVOLT_TEST_SEED=1234)".
std::string seedNote();

class RandomCases {
 public:
  // `stream` tells the tests apart: each draws its own sequence.
  explicit RandomCases(std::uint64_t stream) : engine_(testSeed() ^ (stream * 0x9E3779B97F4A7C15ull)) {}

  std::uint64_t bits() { return engine_(); }
  // Uniform in [low, high].
  std::int64_t between(std::int64_t low, std::int64_t high) {
    return std::uniform_int_distribution<std::int64_t>(low, high)(engine_);
  }
  bool coin() { return (engine_() & 1) != 0; }

  // A 64-bit significand shaped to reach the rare paths: uniform bits,
  // few bits, long runs of ones or zeros (carries, ties, cancellation).
  std::uint64_t significandPattern();
  // A value with the leading bit's power of two in [lowLead, highLead],
  // clipped to the extended range (possibly subnormal), random sign.
  Extended extendedNear(int lowLead, int highLead);
  // A value like `x` whose leading bit lies within `spread` of x's.
  Extended extendedCloseTo(const Extended& x, int spread);
  // Any finite binary64 / binary32, from uniform bit patterns or patterned
  // significands over the whole exponent range.
  double anyDouble();
  float anyFloat();

 private:
  std::mt19937_64 engine_;
};

}  // namespace kavolt::testing
