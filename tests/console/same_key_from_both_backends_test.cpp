// SPDX-License-Identifier: GPL-3.0-or-later
// One key pressed at a terminal and in the browser is one PC key: the two
// backends read different things, and a key that one of them gives another
// code would edit the line differently on the page than in the terminal.

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <string_view>

#include "console/ncurses/terminal_keys.hpp"
#include "console/web/dom_keys.hpp"

// After the project's headers: curses' macros must not reach them.
#include <curses.h>

namespace kavolt {
namespace {

// What the terminal backend makes of what ncurses hands it: a typed
// character, a function-key code, or an escape sequence of its own table.
KeyReading typed(char32_t character) { return readTypedCharacter(character); }
KeyReading cursesCode(int code) { return FunctionKeyTable{}.read(code); }
KeyReading sequence(std::string_view bytes) {
  for (const KeySequence& known : extraKeySequences())
    if (known.bytes == bytes) return KeyReading{KeyReading::Kind::Deliver, known.key};
  ADD_FAILURE() << "no such sequence: " << bytes.substr(1);
  return {};
}
KeyReading capability(std::string_view name) {
  for (const ExtendedKeyName& known : extendedKeyNames())
    if (known.capability == name) return KeyReading{KeyReading::Kind::Deliver, known.key};
  ADD_FAILURE() << "no such capability: " << name;
  return {};
}

struct BrowserEvent {
  const char* key;
  const char* code;
  DomModifiers modifiers;
};
constexpr DomModifiers None{};
constexpr DomModifiers Ctrl{true, false, false, false};
constexpr DomModifiers Shift{false, false, true, false};

struct SameKey {
  KeyReading terminal;
  BrowserEvent browser;
  const char* why;
};

TEST(SameKeyFromBothBackends, TerminalAndBrowserGiveOneKey) {
  const SameKey cases[] = {
      {typed('\r'), {"Enter", "Enter", None}, "Enter ends the line"},
      {typed(127), {"Backspace", "Backspace", None}, "most terminals send DEL for Backspace"},
      {typed('\t'), {"Tab", "Tab", None}, ""},
      {cursesCode(KEY_BTAB), {"Tab", "Tab", Shift}, "Shift+Tab is extended"},
      {typed(27), {"Escape", "Escape", None}, "Esc erases the line"},
      {typed(3), {"c", "KeyC", Ctrl}, "Ctrl+C breaks the run off"},
      {typed(26), {"z", "KeyZ", Ctrl}, "a control character typed at either"},
      {typed(0), {"2", "Digit2", Ctrl}, "Ctrl+2 is character 0, kept apart from extended keys"},
      {typed(U'a'), {"a", "KeyA", None}, ""},
      {typed(U'\u00E9'), {"\xC3\xA9", "KeyE", None}, "é is in the PC set"},
      {typed(U'\u20AC'), {"\xE2\x82\xAC", "KeyE", {true, true, false, false}}, "the euro is refused by both"},
      {sequence("\x1b[D"), {"ArrowLeft", "ArrowLeft", None}, ""},
      {sequence("\x1bOC"), {"ArrowRight", "ArrowRight", None}, "application mode"},
      {cursesCode(KEY_UP), {"ArrowUp", "ArrowUp", None}, ""},
      {cursesCode(KEY_DOWN), {"ArrowDown", "ArrowDown", None}, ""},
      {sequence("\x1b[H"), {"Home", "Home", None}, ""},
      {sequence("\x1b[4~"), {"End", "End", None}, "VT220's End"},
      {sequence("\x1b[2~"), {"Insert", "Insert", None}, "insert mode"},
      {sequence("\x1b[3~"), {"Delete", "Delete", None}, ""},
      {sequence("\x1b[5~"), {"PageUp", "PageUp", None}, ""},
      {cursesCode(KEY_NPAGE), {"PageDown", "PageDown", None}, ""},
      {cursesCode(KEY_B2), {"Clear", "Numpad5", None}, "keypad 5 without Num Lock"},
      {sequence("\x1b[1;5F"), {"End", "End", Ctrl}, "Ctrl+End cuts the line"},
      {capability("kEND5"), {"End", "End", Ctrl}, "Ctrl+End as terminfo names it"},
      {sequence("\x1b[1;5H"), {"Home", "Home", Ctrl}, ""},
      {sequence("\x1b[1;5D"), {"ArrowLeft", "ArrowLeft", Ctrl}, ""},
      {sequence("\x1b[1;5C"), {"ArrowRight", "ArrowRight", Ctrl}, ""},
      {capability("kPRV5"), {"PageUp", "PageUp", Ctrl}, ""},
      {capability("kNXT5"), {"PageDown", "PageDown", Ctrl}, ""},
      {sequence("\x1bOP"), {"F1", "F1", None}, ""},
      {sequence("\x1b[21~"), {"F10", "F10", None}, ""},
      {cursesCode(KEY_F(13)), {"F1", "F1", Shift}, "xterm's F13 is Shift+F1"},
      {cursesCode(KEY_F(34)), {"F10", "F10", Ctrl}, "xterm's F34 is Ctrl+F10"},
  };
  for (const SameKey& c : cases) {
    const KeyReading browser = readDomKey(c.browser.key, c.browser.code, c.browser.modifiers);
    EXPECT_EQ(browser, c.terminal) << "browser key \"" << c.browser.key << "\": " << c.why;
  }
}

}  // namespace
}  // namespace kavolt
