// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The bits of a float as an integer and back: std::bit_cast, on the compiler
// builtin behind it, which every toolchain the program is built with has
// (the WebAssembly one's library lacks std::bit_cast itself).

#include <type_traits>

namespace kavolt {

template <class To, class From>
constexpr To bitCast(const From& from) noexcept {
  static_assert(sizeof(To) == sizeof(From) && std::is_trivially_copyable_v<To> && std::is_trivially_copyable_v<From>);
  return __builtin_bit_cast(To, from);
}

}  // namespace kavolt
