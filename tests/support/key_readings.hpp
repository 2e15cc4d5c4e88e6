// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the key-reading tests of both backends expect and feed in: the three
// readings of a key, the browser's modifier sets, and the terminal backend's
// tables looked up by what a terminal sends.

#include <gtest/gtest.h>

#include <string_view>

#include "console/ncurses/terminal_keys.hpp"
#include "console/typed_keys.hpp"
#include "console/web/dom_keys.hpp"

namespace kavolt::testing {

inline KeyReading delivered(Key key) { return KeyReading{KeyReading::Kind::Deliver, key}; }
inline const KeyReading Refused{KeyReading::Kind::Refuse, {}};
inline const KeyReading Ignored{KeyReading::Kind::Ignore, {}};

inline constexpr DomModifiers None{};
inline constexpr DomModifiers Ctrl{true, false, false, false};
inline constexpr DomModifiers Alt{false, true, false, false};
inline constexpr DomModifiers Shift{false, false, true, false};
inline constexpr DomModifiers AltGraph{true, true, false, false};  // as browsers report AltGr
inline constexpr DomModifiers Meta{false, false, false, true};

// The key of one of the terminal backend's own escape sequences, and of an
// extended key by its terminfo name; a test failure when there is none.
inline KeyReading sequenceReading(std::string_view bytes) {
  for (const KeySequence& known : extraKeySequences())
    if (known.bytes == bytes) return delivered(known.key);
  ADD_FAILURE() << "no such sequence: " << bytes.substr(1);
  return {};
}
inline KeyReading capabilityReading(std::string_view name) {
  for (const ExtendedKeyName& known : extendedKeyNames())
    if (known.capability == name) return delivered(known.key);
  ADD_FAILURE() << "no such capability: " << name;
  return {};
}

}  // namespace kavolt::testing
