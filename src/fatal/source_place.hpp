// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Where in the source a failing call stands: what std::source_location
// gives, built on the compiler builtins behind it so that every toolchain the
// program is built with has it (the WebAssembly one's library lacks
// <source_location>). As a default argument, `current()` names the caller.

namespace kavolt {

struct SourcePlace {
  const char* fileName = "";
  unsigned line = 0;

  static constexpr SourcePlace current(const char* file = __builtin_FILE(), unsigned line = __builtin_LINE()) {
    return SourcePlace{file, line};
  }
};

}  // namespace kavolt
