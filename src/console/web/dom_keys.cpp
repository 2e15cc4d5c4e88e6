#include "console/web/dom_keys.hpp"

#include <array>

namespace kavolt {
namespace {

using Kind = KeyReading::Kind;

constexpr KeyReading deliver(Key key) { return KeyReading{Kind::Deliver, key}; }
constexpr KeyReading Ignored{Kind::Ignore, {}};

// A named key and its PC scan codes: alone, with Shift, with Ctrl, with Alt
// (0: the PC gives that combination no code of its own).
struct NamedKey {
  std::string_view name;
  std::uint8_t plain, shifted, control, alternate;
};

constexpr NamedKey ExtendedKeys[] = {
    {"ArrowUp", 72, 72, 141, 152},   {"ArrowDown", 80, 80, 145, 160},
    {"ArrowLeft", 75, 75, 115, 155}, {"ArrowRight", 77, 77, 116, 157},
    {"Home", 71, 71, 119, 151},      {"End", 79, 79, 117, 159},
    {"PageUp", 73, 73, 132, 153},    {"PageDown", 81, 81, 118, 161},
    {"Insert", 82, 82, 146, 162},    {"Delete", 83, 83, 147, 163},
    {"Clear", 76, 76, 143, 0},  // keypad 5 without Num Lock
};

// The scan codes of the letter and digit keys, by their physical names,
// for Alt combinations: Alt+A is character 0 and scan code 30.
struct PhysicalKey {
  std::string_view code;
  std::uint8_t altScanCode;
};
constexpr PhysicalKey AltKeys[] = {
    {"KeyQ", 16}, {"KeyW", 17}, {"KeyE", 18}, {"KeyR", 19}, {"KeyT", 20}, {"KeyY", 21}, {"KeyU", 22},
    {"KeyI", 23}, {"KeyO", 24}, {"KeyP", 25}, {"KeyA", 30}, {"KeyS", 31}, {"KeyD", 32}, {"KeyF", 33},
    {"KeyG", 34}, {"KeyH", 35}, {"KeyJ", 36}, {"KeyK", 37}, {"KeyL", 38}, {"KeyZ", 44}, {"KeyX", 45},
    {"KeyC", 46}, {"KeyV", 47}, {"KeyB", 48}, {"KeyN", 49}, {"KeyM", 50},
    {"Digit1", 120}, {"Digit2", 121}, {"Digit3", 122}, {"Digit4", 123}, {"Digit5", 124},
    {"Digit6", 125}, {"Digit7", 126}, {"Digit8", 127}, {"Digit9", 128}, {"Digit0", 129},
    {"Minus", 130}, {"Equal", 131},
};

// F1 to F10: 59 to 68 alone, 84 to 93 with Shift, 94 to 103 with Ctrl,
// 104 to 113 with Alt. F11 and F12 stay the browser's (full screen,
// developer tools): the PC program has no use for them.
KeyReading functionKey(int n, DomModifiers modifiers) {
  if (modifiers.alt) return deliver(extendedKey(static_cast<std::uint8_t>(103 + n)));
  if (modifiers.ctrl) return deliver(extendedKey(static_cast<std::uint8_t>(93 + n)));
  if (modifiers.shift) return deliver(extendedKey(static_cast<std::uint8_t>(83 + n)));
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
  if (character >= 'a' && character <= 'z') return deliver(characterKey(static_cast<std::uint8_t>(character - 'a' + 1)));
  if (character >= 'A' && character <= 'Z') return deliver(characterKey(static_cast<std::uint8_t>(character - 'A' + 1)));
  switch (character) {
    case '[': return deliver(characterKey(27));
    case '\\': return deliver(characterKey(28));
    case ']': return deliver(characterKey(29));
    case '^': case '6': return deliver(characterKey(30));
    case '_': case '-': return deliver(characterKey(31));
    case '@': case '2': return deliver(extendedKey(3));  // character 0 on the PC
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
  if (key == "Tab") return deliver(modifiers.shift ? extendedKey(15) : keys::Tab);
  if (key == "Escape") return deliver(keys::Escape);
  // Ctrl+Break: browsers call it Pause, or Cancel where the system has
  // already turned it into a break.
  if ((key == "Pause" && modifiers.ctrl) || key == "Cancel") return deliver(keys::CtrlC);
  for (const NamedKey& named : ExtendedKeys) {
    if (key != named.name) continue;
    const std::uint8_t scanCode = modifiers.alt ? named.alternate : modifiers.ctrl ? named.control : named.plain;
    return scanCode == 0 ? Ignored : deliver(extendedKey(scanCode));
  }

  const auto character = singleCodePoint(key);
  // Modifiers alone, dead keys, media keys and the like.
  if (!character) return Ignored;
  // AltGr arrives as Ctrl and Alt together and types a character.
  const bool altGraph = modifiers.ctrl && modifiers.alt;
  if (modifiers.alt && !altGraph) {
    for (const PhysicalKey& physical : AltKeys)
      if (code == physical.code) return deliver(extendedKey(physical.altScanCode));
    return KeyReading{Kind::Refuse, {}};
  }
  if (modifiers.ctrl && !altGraph) return controlCharacter(*character);
  return readTypedCharacter(*character);
}

}  // namespace kavolt
