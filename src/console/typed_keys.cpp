// SPDX-License-Identifier: GPL-3.0-or-later
#include "console/typed_keys.hpp"

#include "console/cp437.hpp"

namespace kavolt {

KeyReading readTypedCharacter(char32_t character) {
  using Kind = KeyReading::Kind;
  // Terminals send 127 or 8 for Backspace, depending on their settings.
  if (character == 8 || character == 127) return KeyReading{Kind::Deliver, keys::Backspace};
  // Character 0 would read as the start of an extended key: the PC gives
  // Ctrl+2 as character 0 with scan code 3.
  if (character == 0) return KeyReading{Kind::Deliver, keys::CtrlAt};
  // Enter (13), Tab, Esc, Ctrl+C (3) and the other control characters
  // are the PC's own codes.
  if (character < 32) return KeyReading{Kind::Deliver, characterKey(static_cast<std::uint8_t>(character))};
  // A picture glyph of codes 1 to 31 or 127 (a pasted heart, a note) shares
  // its code with a control key: delivered, it would act as Ctrl+C or Enter.
  // It cannot be typed as a character, so it is refused like any other.
  if (const auto code = cp437Code(character); code && *code >= 32 && *code != 127)
    return KeyReading{Kind::Deliver, characterKey(*code)};
  return KeyReading{Kind::Refuse, {}};
}

}  // namespace kavolt
