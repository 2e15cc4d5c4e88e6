// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What a browser's key events mean as PC keys. A pure table: the web
// backend feeds it KeyboardEvent.key and the modifier flags, tests feed it
// directly.

#include <cstdint>
#include <optional>
#include <string_view>

#include "console/typed_keys.hpp"

namespace kavolt {

struct DomModifiers {
  bool ctrl = false;
  bool alt = false;
  bool shift = false;
  bool meta = false;
};

// `key` is the event's key value: one character ("a", "é", " ") or a key
// name ("Enter", "ArrowLeft", "F5"), in UTF-8. `code` is the event's
// physical key ("KeyA", "Digit1"), which names the key under Alt, where the
// key value depends on the layout.
KeyReading readDomKey(std::string_view key, std::string_view code, DomModifiers modifiers);

// One UTF-8 character, decoded; none for an empty, longer or broken text.
std::optional<char32_t> singleCodePoint(std::string_view text);

}  // namespace kavolt
