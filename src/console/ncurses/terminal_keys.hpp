// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the keys a terminal reports mean as PC keys. Pure tables: the
// ncurses backend feeds them what get_wch returned, tests feed them directly.
// Typed characters go through readTypedCharacter (console/typed_keys.hpp).

#include <cstdint>
#include <map>
#include <optional>
#include <span>
#include <string_view>

#include "console/key.hpp"
#include "console/typed_keys.hpp"

namespace kavolt {

// Escape sequences that terminals send for PC keys, also when their terminfo
// entry does not name them (xterm's normal and application modes, rxvt, the
// Linux console, tmux and screen).
struct KeySequence {
  std::string_view bytes;
  Key key;
};
std::span<const KeySequence> extraKeySequences();

// Extended terminfo capabilities of modified keys, such as kEND5 (Ctrl+End).
struct ExtendedKeyName {
  const char* capability;
  Key key;
};
std::span<const ExtendedKeyName> extendedKeyNames();

// The function-key codes of curses (KEY_UP, KEY_F(1), ...) and the codes
// the backend bound itself at start-up.
class FunctionKeyTable {
 public:
  // Teach the table a code found or bound at start-up.
  void bind(int code, Key key) { bound_[code] = key; }
  KeyReading read(int code) const;

 private:
  std::map<int, Key> bound_;
};

}  // namespace kavolt
