#pragma once
// A key as the PC keyboard reports it: a character code, or character 0 with
// the key's scan code for extended keys (function, cursor and editing keys).

#include <cstdint>

namespace kavolt {

struct Key {
  std::uint8_t character = 0;
  std::uint8_t scanCode = 0;  // meaningful only when character is 0
  bool isExtended() const { return character == 0; }
  friend bool operator==(const Key&, const Key&) = default;
};

constexpr Key characterKey(std::uint8_t character) { return Key{character, 0}; }
constexpr Key extendedKey(std::uint8_t scanCode) { return Key{0, scanCode}; }

namespace keys {
inline constexpr Key Enter = characterKey(13);
inline constexpr Key Backspace = characterKey(8);
inline constexpr Key Tab = characterKey(9);
inline constexpr Key Escape = characterKey(27);
inline constexpr Key CtrlC = characterKey(3);
inline constexpr Key Home = extendedKey(71);
inline constexpr Key Up = extendedKey(72);
inline constexpr Key PageUp = extendedKey(73);
inline constexpr Key Left = extendedKey(75);
inline constexpr Key Right = extendedKey(77);
inline constexpr Key End = extendedKey(79);
inline constexpr Key Down = extendedKey(80);
inline constexpr Key PageDown = extendedKey(81);
inline constexpr Key Insert = extendedKey(82);
inline constexpr Key Delete = extendedKey(83);
inline constexpr Key CtrlEnd = extendedKey(117);
// F1 to F10 are scan codes 59 to 68.
constexpr Key function(int n) { return extendedKey(static_cast<std::uint8_t>(58 + n)); }
}  // namespace keys

}  // namespace kavolt
