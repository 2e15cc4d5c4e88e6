// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A 128-bit unsigned integer: wide enough for the exact product of two
// 64-bit significands and for a quotient with guard bits. The compiler's
// own where it has one (64-bit targets, WebAssembly); two 64-bit halves on
// the 32-bit targets whose GCC has none.

#include "textnum/pair_uint128.hpp"

namespace kavolt {

#ifdef __SIZEOF_INT128__
__extension__ typedef unsigned __int128 Uint128;
#else
using Uint128 = PairUint128;
#endif

// Position of the highest set bit (0 for 1); the argument must not be zero.
constexpr int highestBit(Uint128 value) {
  const auto high = static_cast<unsigned long long>(value >> 64);
  if (high != 0) return 127 - __builtin_clzll(high);
  return 63 - __builtin_clzll(static_cast<unsigned long long>(value));
}

}  // namespace kavolt
