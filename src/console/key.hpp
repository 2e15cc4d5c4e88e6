// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A key as the PC keyboard reports it: a character code, or character 0 with
// the key's scan code for extended keys (function, cursor and editing keys).
// Every key that a backend delivers is named here, so that the terminal and
// the browser cannot give one key two codes.

#include <cstdint>
#include <string_view>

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
// Ctrl+@ (Ctrl+2): character 0 would start an extended key, so the PC
// reports it as one.
inline constexpr Key CtrlAt = extendedKey(3);
inline constexpr Key ShiftTab = extendedKey(15);

// The cursor and editing keys alone, with Ctrl and with Alt.
inline constexpr Key Home = extendedKey(71);
inline constexpr Key Up = extendedKey(72);
inline constexpr Key PageUp = extendedKey(73);
inline constexpr Key Left = extendedKey(75);
inline constexpr Key Centre = extendedKey(76);  // keypad 5 without Num Lock
inline constexpr Key Right = extendedKey(77);
inline constexpr Key End = extendedKey(79);
inline constexpr Key Down = extendedKey(80);
inline constexpr Key PageDown = extendedKey(81);
inline constexpr Key Insert = extendedKey(82);
inline constexpr Key Delete = extendedKey(83);
inline constexpr Key CtrlLeft = extendedKey(115);
inline constexpr Key CtrlRight = extendedKey(116);
inline constexpr Key CtrlEnd = extendedKey(117);
inline constexpr Key CtrlPageDown = extendedKey(118);
inline constexpr Key CtrlHome = extendedKey(119);
inline constexpr Key CtrlPageUp = extendedKey(132);
inline constexpr Key CtrlUp = extendedKey(141);
inline constexpr Key CtrlCentre = extendedKey(143);
inline constexpr Key CtrlDown = extendedKey(145);
inline constexpr Key CtrlInsert = extendedKey(146);
inline constexpr Key CtrlDelete = extendedKey(147);
inline constexpr Key AltHome = extendedKey(151);
inline constexpr Key AltUp = extendedKey(152);
inline constexpr Key AltPageUp = extendedKey(153);
inline constexpr Key AltLeft = extendedKey(155);
inline constexpr Key AltRight = extendedKey(157);
inline constexpr Key AltEnd = extendedKey(159);
inline constexpr Key AltDown = extendedKey(160);
inline constexpr Key AltPageDown = extendedKey(161);
inline constexpr Key AltInsert = extendedKey(162);
inline constexpr Key AltDelete = extendedKey(163);

// F1 to F10 alone (59 to 68), with Shift (84 to 93), with Ctrl (94 to 103)
// and with Alt (104 to 113); F11 and F12 alone.
constexpr Key function(int n) { return extendedKey(static_cast<std::uint8_t>(58 + n)); }
constexpr Key shiftFunction(int n) { return extendedKey(static_cast<std::uint8_t>(83 + n)); }
constexpr Key ctrlFunction(int n) { return extendedKey(static_cast<std::uint8_t>(93 + n)); }
constexpr Key altFunction(int n) { return extendedKey(static_cast<std::uint8_t>(103 + n)); }
inline constexpr Key F11 = extendedKey(133);
inline constexpr Key F12 = extendedKey(134);

// Ctrl with a letter or one of [ \ ] ^ _: the control code of its ASCII
// code, Ctrl+A is 1 and Ctrl+_ is 31.
constexpr Key control(char c) { return characterKey(static_cast<std::uint8_t>(c & 0x1F)); }

// Alt with a letter: character 0 and the letter key's scan code (Alt+A is
// 30); with a digit of the top row: 120 for 1 up to 129 for 0; with - and =.
inline constexpr std::string_view LettersByScanCode = "QWERTYUIOP....ASDFGHJKL.....ZXCVBNM";
inline constexpr std::uint8_t FirstLetterScanCode = 16;
constexpr Key altLetter(char upperCaseLetter) {
  return extendedKey(static_cast<std::uint8_t>(FirstLetterScanCode + LettersByScanCode.find(upperCaseLetter)));
}
constexpr Key altDigit(int digit) { return extendedKey(static_cast<std::uint8_t>(120 + (digit + 9) % 10)); }
inline constexpr Key AltMinus = extendedKey(130);
inline constexpr Key AltEqual = extendedKey(131);

}  // namespace keys

}  // namespace kavolt
