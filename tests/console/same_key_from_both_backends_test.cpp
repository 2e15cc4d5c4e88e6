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
#include "support/key_readings.hpp"

// After the project's headers: curses' macros must not reach them.
#include <curses.h>

namespace kavolt {
namespace {

using namespace kavolt::testing;

// What the terminal backend makes of what ncurses hands it: a typed
// character, a function-key code, or an escape sequence of its own table
// (sequenceReading) or of terminfo (capabilityReading).
KeyReading typed(char32_t character) { return readTypedCharacter(character); }
KeyReading cursesCode(int code) { return FunctionKeyTable{}.read(code); }

struct BrowserEvent {
  const char* key;
  const char* code;
  DomModifiers modifiers;
};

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
      {sequenceReading("\x1b[D"), {"ArrowLeft", "ArrowLeft", None}, ""},
      {sequenceReading("\x1bOC"), {"ArrowRight", "ArrowRight", None}, "application mode"},
      {cursesCode(KEY_UP), {"ArrowUp", "ArrowUp", None}, ""},
      {cursesCode(KEY_DOWN), {"ArrowDown", "ArrowDown", None}, ""},
      {sequenceReading("\x1b[H"), {"Home", "Home", None}, ""},
      {sequenceReading("\x1b[4~"), {"End", "End", None}, "VT220's End"},
      {sequenceReading("\x1b[2~"), {"Insert", "Insert", None}, "insert mode"},
      {sequenceReading("\x1b[3~"), {"Delete", "Delete", None}, ""},
      {sequenceReading("\x1b[5~"), {"PageUp", "PageUp", None}, ""},
      {cursesCode(KEY_NPAGE), {"PageDown", "PageDown", None}, ""},
      {cursesCode(KEY_B2), {"Clear", "Numpad5", None}, "keypad 5 without Num Lock"},
      {sequenceReading("\x1b[1;5F"), {"End", "End", Ctrl}, "Ctrl+End cuts the line"},
      {capabilityReading("kEND5"), {"End", "End", Ctrl}, "Ctrl+End as terminfo names it"},
      {sequenceReading("\x1b[1;5H"), {"Home", "Home", Ctrl}, ""},
      {sequenceReading("\x1b[1;5D"), {"ArrowLeft", "ArrowLeft", Ctrl}, ""},
      {sequenceReading("\x1b[1;5C"), {"ArrowRight", "ArrowRight", Ctrl}, ""},
      {capabilityReading("kPRV5"), {"PageUp", "PageUp", Ctrl}, ""},
      {capabilityReading("kNXT5"), {"PageDown", "PageDown", Ctrl}, ""},
      {sequenceReading("\x1bOP"), {"F1", "F1", None}, ""},
      {sequenceReading("\x1b[21~"), {"F10", "F10", None}, ""},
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
