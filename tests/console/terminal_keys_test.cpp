// SPDX-License-Identifier: GPL-3.0-or-later
// What the keys a terminal reports mean as PC keys.

#include "console/ncurses/terminal_keys.hpp"

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "support/key_readings.hpp"

// After the project's headers: curses' macros must not reach them.
#include <curses.h>

namespace kavolt {
namespace {

using namespace kavolt::testing;

TEST(TerminalKeys, TypedCharacters) {
  const std::pair<char32_t, KeyReading> cases[] = {
      {U'a', delivered(characterKey('a'))},
      {U'~', delivered(characterKey('~'))},
      {8, delivered(keys::Backspace)},
      {127, delivered(keys::Backspace)},  // what most terminals send for Backspace
      {13, delivered(keys::Enter)},
      {10, delivered(characterKey(10))},  // Ctrl+Enter on the PC
      {9, delivered(keys::Tab)},
      {27, delivered(keys::Escape)},
      {3, delivered(keys::CtrlC)},        // raw mode: Ctrl+C is a character, not a signal
      {26, delivered(characterKey(26))},
      {0, delivered(extendedKey(3))},     // never character 0, which starts an extended key
      {U'\u00E9', delivered(characterKey(130))},
      {U'\u2554', delivered(characterKey(201))},
      // Glyphs of the PC's control range would act as control keys: a pasted
      // heart must not be Ctrl+C, nor a note Enter.
      {U'\u263A', Refused},
      {U'\u2665', Refused},
      {U'\u266A', Refused},
      {U'\u2302', Refused},  // the house, code 127
      {U'\u20AC', Refused},
      {U'\u0085', Refused},
  };
  for (const auto& [typed, expected] : cases)
    EXPECT_EQ(readTypedCharacter(typed), expected) << "U+" << std::hex << static_cast<unsigned>(typed);
}

TEST(TerminalKeys, FunctionKeyCodes) {
  const FunctionKeyTable table;
  const std::pair<int, KeyReading> cases[] = {
      {KEY_UP, delivered(keys::Up)},         {KEY_DOWN, delivered(keys::Down)},
      {KEY_LEFT, delivered(keys::Left)},     {KEY_RIGHT, delivered(keys::Right)},
      {KEY_HOME, delivered(keys::Home)},     {KEY_END, delivered(keys::End)},
      {KEY_IC, delivered(keys::Insert)},     {KEY_DC, delivered(keys::Delete)},
      {KEY_PPAGE, delivered(keys::PageUp)},  {KEY_NPAGE, delivered(keys::PageDown)},
      {KEY_BACKSPACE, delivered(keys::Backspace)},
      {KEY_ENTER, delivered(keys::Enter)},
      {KEY_F(1), delivered(extendedKey(59))}, {KEY_F(10), delivered(extendedKey(68))},
      {KEY_F(11), delivered(extendedKey(133))}, {KEY_F(12), delivered(extendedKey(134))},
      {KEY_F(13), delivered(extendedKey(84))},  // Shift+F1
      {KEY_F(34), delivered(extendedKey(103))}, // Ctrl+F10
      {KEY_BTAB, delivered(extendedKey(15))},
      {KEY_MOUSE, Ignored},                   {KEY_F(0), Ignored},
      {KEY_F(23), Ignored},
  };
  for (const auto& [code, expected] : cases) EXPECT_EQ(table.read(code), expected) << "code " << code;
}

TEST(TerminalKeys, CodesBoundAtStartUpWin) {
  FunctionKeyTable table;
  const int extended = KEY_MAX + 24;  // as ncurses numbers kEND5, say
  EXPECT_EQ(table.read(extended), Ignored);
  table.bind(extended, keys::CtrlEnd);
  EXPECT_EQ(table.read(extended), delivered(keys::CtrlEnd));
  table.bind(KEY_SELECT, keys::End);
  EXPECT_EQ(table.read(KEY_SELECT), delivered(keys::End));
}

TEST(TerminalKeys, ExtraSequencesAreEscapeSequencesThatNeverClash) {
  std::map<std::string, Key> seen;
  for (const auto& sequence : extraKeySequences()) {
    const std::string bytes(sequence.bytes);
    ASSERT_GE(bytes.size(), 3u) << bytes.substr(1);
    EXPECT_EQ(bytes[0], '\x1b') << bytes.substr(1);
    EXPECT_TRUE(seen.emplace(bytes, sequence.key).second) << "twice: " << bytes.substr(1);
    EXPECT_TRUE(sequence.key.isExtended()) << bytes.substr(1);
  }
  // A sequence that starts another could never be told apart from it.
  for (const auto& [a, keyA] : seen)
    for (const auto& [b, keyB] : seen)
      if (a != b) {
        EXPECT_NE(b.rfind(a, 0), 0u) << a.substr(1) << " starts " << b.substr(1);
      }
}

TEST(TerminalKeys, SequencesOfTheCommonTerminals) {
  const std::pair<const char*, Key> expected[] = {
      {"\x1b[1;5F", keys::CtrlEnd},  // xterm, tmux
      {"\x1b[8^", keys::CtrlEnd},    // rxvt
      {"\x1b[H", keys::Home},        {"\x1bOH", keys::Home},   {"\x1b[1~", keys::Home},
      {"\x1b[F", keys::End},         {"\x1bOF", keys::End},    {"\x1b[4~", keys::End},
      {"\x1b[2~", keys::Insert},     {"\x1b[3~", keys::Delete},
      {"\x1bOP", keys::function(1)}, {"\x1b[[A", keys::function(1)},  // xterm, Linux console
      {"\x1b[[E", keys::function(5)}, {"\x1b[21~", keys::function(10)},
  };
  for (const auto& [bytes, key] : expected) EXPECT_EQ(sequenceReading(bytes), delivered(key)) << bytes + 1;
}

TEST(TerminalKeys, CtrlEndOfTerminfoIsKnownByItsName) {
  EXPECT_EQ(capabilityReading("kEND5"), delivered(keys::CtrlEnd));
}

}  // namespace
}  // namespace kavolt
