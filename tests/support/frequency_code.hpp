// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// One frequency field through the whole conversion chain to its data byte.
// The program converts both halves of a channel step by step together
// (convertChannelPlan), so the chain for a single field is the tests' and
// fuzzers' own way to check one text.

#include <cstdint>

#include "plan/frequency_conversion.hpp"

namespace kavolt::testing {

inline std::uint8_t frequencyToCode(const FixedField& frequency) {
  const double f = readFrequency(frequency);
  return static_cast<std::uint8_t>(dataCode(scaledDigits(scaleFrequency(f)), f));
}

}  // namespace kavolt::testing
