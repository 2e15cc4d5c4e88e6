// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What a typed character means as a PC key, for every backend that receives
// characters as Unicode (the ncurses terminal, the browser page).

#include <cstdint>

#include "console/key.hpp"

namespace kavolt {

// What to do with one thing read from a terminal.
struct KeyReading {
  enum class Kind : std::uint8_t {
    Deliver,  // a PC key: hand it to the console
    Refuse,   // a character the PC cannot type: beep, deliver nothing
    Ignore,   // nothing the program could use (mouse events and the like)
  };
  Kind kind = Kind::Ignore;
  Key key{};
  friend bool operator==(const KeyReading&, const KeyReading&) = default;
};

// A character the terminal delivered, decoded to Unicode.
KeyReading readTypedCharacter(char32_t character);

}  // namespace kavolt
