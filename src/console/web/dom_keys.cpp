// SPDX-License-Identifier: GPL-3.0-or-later
#include "console/web/dom_keys.hpp"

#include <array>
#include <optional>

namespace kavolt {
namespace {

using Kind = KeyReading::Kind;

constexpr KeyReading deliver(Key key) { return KeyReading{Kind::Deliver, key}; }
constexpr KeyReading Ignored{Kind::Ignore, {}};

// A named key: alone (with Shift too), with Ctrl, with Alt (none: the PC
// gives that combination no code of its own).
struct NamedKey {
  std::string_view name;
  Key plain, control;
  std::optional<Key> alternate;
};

constexpr NamedKey ExtendedKeys[] = {
    {"ArrowUp", keys::Up, keys::CtrlUp, keys::AltUp},
    {"ArrowDown", keys::Down, keys::CtrlDown, keys::AltDown},
    {"ArrowLeft", keys::Left, keys::CtrlLeft, keys::AltLeft},
    {"ArrowRight", keys::Right, keys::CtrlRight, keys::AltRight},
    {"Home", keys::Home, keys::CtrlHome, keys::AltHome},
    {"End", keys::End, keys::CtrlEnd, keys::AltEnd},
    {"PageUp", keys::PageUp, keys::CtrlPageUp, keys::AltPageUp},
    {"PageDown", keys::PageDown, keys::CtrlPageDown, keys::AltPageDown},
    {"Insert", keys::Insert, keys::CtrlInsert, keys::AltInsert},
    {"Delete", keys::Delete, keys::CtrlDelete, keys::AltDelete},
    {"Clear", keys::Centre, keys::CtrlCentre, std::nullopt},  // keypad 5 without Num Lock
};

// Alt with the letter, digit, - or = key, by its physical name ("KeyA",
// "Digit1"): the key value under Alt depends on the layout.
std::optional<Key> altKey(std::string_view code) {
  constexpr std::string_view Letter = "Key", Digit = "Digit";
  if (code.size() == Letter.size() + 1 && code.starts_with(Letter)) {
    const char letter = code.back();
    if (letter >= 'A' && letter <= 'Z') return keys::altLetter(letter);
  }
  if (code.size() == Digit.size() + 1 && code.starts_with(Digit)) {
    const char digit = code.back();
    if (digit >= '0' && digit <= '9') return keys::altDigit(digit - '0');
  }
  if (code == "Minus") return keys::AltMinus;
  if (code == "Equal") return keys::AltEqual;
  return std::nullopt;
}

// F1 to F10. F11 and F12 stay the browser's (full screen, developer tools):
// the PC program has no use for them.
KeyReading functionKey(int n, DomModifiers modifiers) {
  if (modifiers.alt) return deliver(keys::altFunction(n));
  if (modifiers.ctrl) return deliver(keys::ctrlFunction(n));
  if (modifiers.shift) return deliver(keys::shiftFunction(n));
  return deliver(keys::function(n));
}

std::optional<int> functionKeyNumber(std::string_view key) {
  if (key.size() < 2 || key.size() > 3 || key[0] != 'F') return std::nullopt;
  int n = 0;
  for (char digit : key.substr(1)) {
    if (digit < '0' || digit > '9') return std::nullopt;
    n = n * 10 + (digit - '0');
  }
  if (n < 1 || n > 10) return std::nullopt;
  return n;
}

// Ctrl with a character: the PC's control codes.
KeyReading controlCharacter(char32_t character) {
  if ((character >= 'a' && character <= 'z') || (character >= 'A' && character <= 'Z'))
    return deliver(keys::control(static_cast<char>(character)));
  switch (character) {
    case '[':
    case '\\':
    case ']': return deliver(keys::control(static_cast<char>(character)));
    case '^':
    case '6': return deliver(keys::control('^'));
    case '_':
    case '-': return deliver(keys::control('_'));
    case '@':
    case '2': return deliver(keys::CtrlAt);
    default: return KeyReading{Kind::Refuse, {}};
  }
}

}  // namespace

std::optional<char32_t> singleCodePoint(std::string_view text) {
  if (text.empty()) return std::nullopt;
  const auto lead = static_cast<unsigned char>(text[0]);
  std::size_t length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 0;
  if (length == 0 || text.size() != length) return std::nullopt;
  char32_t value = length == 1 ? lead : lead & (0x7F >> length);
  for (std::size_t i = 1; i < length; ++i) {
    const auto next = static_cast<unsigned char>(text[i]);
    if ((next >> 6) != 0x2) return std::nullopt;
    value = (value << 6) | (next & 0x3F);
  }
  return value;
}

KeyReading readDomKey(std::string_view key, std::string_view code, DomModifiers modifiers) {
  // The platform's own shortcuts (Cmd on a Mac) are not typing.
  if (modifiers.meta) return Ignored;

  if (const auto n = functionKeyNumber(key)) return functionKey(*n, modifiers);
  if (key == "Enter") return deliver(keys::Enter);
  if (key == "Backspace") return deliver(keys::Backspace);
  if (key == "Tab") return deliver(modifiers.shift ? keys::ShiftTab : keys::Tab);
  if (key == "Escape") return deliver(keys::Escape);
  // Ctrl+Break: browsers call it Pause, or Cancel where the system has
  // already turned it into a break.
  if ((key == "Pause" && modifiers.ctrl) || key == "Cancel") return deliver(keys::CtrlC);
  for (const NamedKey& named : ExtendedKeys) {
    if (key != named.name) continue;
    if (modifiers.alt) return named.alternate ? deliver(*named.alternate) : Ignored;
    return deliver(modifiers.ctrl ? named.control : named.plain);
  }

  const auto character = singleCodePoint(key);
  // Modifiers alone, dead keys, media keys and the like.
  if (!character) return Ignored;
  // AltGr arrives as Ctrl and Alt together and types a character.
  const bool altGraph = modifiers.ctrl && modifiers.alt;
  if (modifiers.alt && !altGraph) {
    if (const std::optional<Key> alt = altKey(code)) return deliver(*alt);
    return KeyReading{Kind::Refuse, {}};
  }
  if (modifiers.ctrl && !altGraph) return controlCharacter(*character);
  return readTypedCharacter(*character);
}

}  // namespace kavolt
