// SPDX-License-Identifier: GPL-3.0-or-later
// What a browser's key events mean as PC keys.

#include "console/web/dom_keys.hpp"

#include <gtest/gtest.h>

#include <string>

#include "support/key_readings.hpp"

namespace kavolt {
namespace {

using namespace kavolt::testing;

// A browser's key event, given as its key value, physical key code and modifiers, is turned into
// one of three readings, and this table fixes which. Delivered carries a PC key, either a
// character or an extended code. Refused marks a key press that has no PC counterpart, such as the
// euro or Ctrl+semicolon. Ignored marks events that are the browser's or platform's own, or that
// are no finished key press, such as F11, a lone modifier or a dead key. The helper that decodes
// the key value's UTF-8 is tested separately at the end.
struct Case {
  const char* key;
  // The physical key matters where the key value does not settle the matter: with Alt held, å on
  // KeyA still gives Alt+A, and a 5 from Numpad5 is told apart from one on the top row.
  const char* code;
  DomModifiers modifiers;
  KeyReading expected;
  const char* why;
};

// The modifiers decide which rule applies. Without Ctrl or Alt the typed character counts, and it
// must have a PC code that is not a control code: é gives 130, while a heart would give 3 and be
// taken for Ctrl+C. AltGraph counts as typing, not as Ctrl with Alt, so @ arrives as a plain
// character. Meta leaves the key to the platform.
TEST(DomKeys, KeyEventsAsPcKeys) {
  // Extended codes run in sequences, so the cases test their ends. F1 to F10 are 59 to 68, and the
  // shifted set starts at 84. Ctrl+F10 is 103 and Alt+F4 is 107. Alt with the top row starts at
  // 120 for 1, which puts 0 at 129 and = at 131. Ctrl with a letter gives its place in the
  // alphabet, so Z is character 26. Ctrl+2 would be character 0, so it is delivered as extended
  // code 3.
  const Case cases[] = {
      {"a", "KeyA", None, delivered(characterKey('a')), "a letter types itself"},
      {"A", "KeyA", Shift, delivered(characterKey('A')), "Shift is in the key value already"},
      {" ", "Space", None, delivered(characterKey(' ')), "the blank is a character"},
      {"\xC3\xA9", "KeyE", None, delivered(characterKey(130)), "é is in the PC set"},
      {"\xE2\x82\xAC", "KeyE", AltGraph, Refused, "AltGr types a character; the euro is not a PC glyph"},
      {"@", "KeyQ", AltGraph, delivered(characterKey('@')), "AltGr+Q on a German layout types @, not Ctrl+Alt"},
      {"\xE2\x99\xA5", "", None, Refused, "a heart glyph shares code 3 with Ctrl+C"},
      {"Enter", "NumpadEnter", None, delivered(keys::Enter), "both Enter keys end the line"},
      {"Backspace", "Backspace", None, delivered(keys::Backspace), ""},
      {"Tab", "Tab", None, delivered(keys::Tab), ""},
      {"Tab", "Tab", Shift, delivered(extendedKey(15)), "Shift+Tab is extended on the PC"},
      {"Escape", "Escape", None, delivered(keys::Escape), "Esc erases the line"},
      {"Delete", "Delete", None, delivered(keys::Delete), ""},
      {"Insert", "Insert", None, delivered(keys::Insert), ""},
      {"Home", "Home", None, delivered(keys::Home), ""},
      {"End", "End", None, delivered(keys::End), ""},
      {"End", "End", Ctrl, delivered(keys::CtrlEnd), "Ctrl+End cuts the line"},
      {"ArrowLeft", "ArrowLeft", None, delivered(keys::Left), ""},
      {"ArrowRight", "ArrowRight", None, delivered(keys::Right), ""},
      {"ArrowUp", "ArrowUp", None, delivered(keys::Up), "refused later by the line editor, not here"},
      {"ArrowLeft", "ArrowLeft", Ctrl, delivered(extendedKey(115)), ""},
      {"PageDown", "PageDown", None, delivered(keys::PageDown), ""},
      {"F1", "F1", None, delivered(extendedKey(59)), ""},
      {"F10", "F10", None, delivered(extendedKey(68)), "the last of the PC's first ten"},
      {"F1", "F1", Shift, delivered(extendedKey(84)), ""},
      {"F10", "F10", Ctrl, delivered(extendedKey(103)), ""},
      {"F4", "F4", Alt, delivered(extendedKey(107)), ""},
      {"F11", "F11", None, Ignored, "stays the browser's: full screen"},
      {"F12", "F12", None, Ignored, "stays the browser's: developer tools"},
      {"F", "KeyF", Shift, delivered(characterKey('F')), "a capital F is no function key"},
      {"c", "KeyC", Ctrl, delivered(keys::CtrlC), "Ctrl+C breaks the run off"},
      {"C", "KeyC", {true, false, true, false}, delivered(keys::CtrlC), "also with Shift held"},
      {"Pause", "Pause", Ctrl, delivered(keys::CtrlC), "Ctrl+Break"},
      {"Cancel", "Pause", Ctrl, delivered(keys::CtrlC), "Ctrl+Break where the system names it Cancel"},
      {"Pause", "Pause", None, Ignored, "Pause alone does nothing on the PC either"},
      {"z", "KeyZ", Ctrl, delivered(characterKey(26)), ""},
      {"[", "BracketLeft", Ctrl, delivered(keys::Escape), "Ctrl+[ is Esc"},
      {"2", "Digit2", Ctrl, delivered(extendedKey(3)), "Ctrl+2 is character 0, kept apart from extended keys"},
      {";", "Semicolon", Ctrl, Refused, "no control code"},
      {"a", "KeyA", Alt, delivered(extendedKey(30)), "Alt+A by the physical key"},
      {"\xC3\xA5", "KeyA", Alt, delivered(extendedKey(30)), "Alt+A on a Mac types å: still Alt+A"},
      {"1", "Digit1", Alt, delivered(extendedKey(120)), ""},
      {"q", "KeyQ", Alt, delivered(extendedKey(16)), "the first of the top letter row"},
      {"l", "KeyL", Alt, delivered(extendedKey(38)), "the last of the middle row"},
      {"z", "KeyZ", Alt, delivered(extendedKey(44)), "the first of the bottom row"},
      {"m", "KeyM", Alt, delivered(extendedKey(50)), "the last of the bottom row"},
      {"0", "Digit0", Alt, delivered(extendedKey(129)), "0 comes after 9 on the top row"},
      {"=", "Equal", Alt, delivered(extendedKey(131)), ""},
      {"5", "Numpad5", Alt, Refused, "the keypad's digits have no Alt code of the top row"},
      {",", "Comma", Alt, Refused, "no Alt code"},
      {"c", "KeyC", Meta, Ignored, "Cmd+C is the platform's copy"},
      {"Shift", "ShiftLeft", Shift, Ignored, "a modifier alone is no key press"},
      {"Control", "ControlLeft", Ctrl, Ignored, ""},
      {"Dead", "BracketLeft", None, Ignored, "the dead key's character comes with the next event"},
      {"Unidentified", "", None, Ignored, ""},
      {"AudioVolumeUp", "", None, Ignored, ""},
      {"", "", None, Ignored, "an empty key value"},
      {"ab", "", None, Ignored, "two characters are no typed character"},
      {"\xC3", "", None, Ignored, "broken UTF-8"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(readDomKey(c.key, c.code, c.modifiers), c.expected) << "key \"" << c.key << "\": " << c.why;
}

// A key value counts as typed text only if it is exactly one well-formed UTF-8 character, however
// many bytes that takes. Names such as "Enter" and empty values must therefore give no code point.
TEST(DomKeys, SingleCodePoint) {
  // In C3 A9 the lead byte gives the bits 00011 and the second 101001, together E9. In C3 28 the
  // second byte does not start with the bits 10, so nothing is returned rather than a partial
  // character.
  const std::pair<std::string, std::optional<char32_t>> cases[] = {
      {"a", U'a'},
      {"\xC3\xA9", U'\u00E9'},
      {"\xE2\x94\x80", U'\u2500'},
      {"\xF0\x9F\x98\x80", U'\U0001F600'},  // outside the PC set, yet one character
      {"", std::nullopt},
      {"ab", std::nullopt},
      {"\xC3\x28", std::nullopt},          // a continuation byte missing
      {"\x80", std::nullopt},              // a continuation byte first
  };
  // The message gives the length because some of the texts are not printable.
  for (const auto& [text, expected] : cases) EXPECT_EQ(singleCodePoint(text), expected) << text.size() << " bytes";
}

}  // namespace
}  // namespace kavolt
