// SPDX-License-Identifier: GPL-3.0-or-later
#include "console/ncurses/terminal_keys.hpp"

#include <array>


// After the project's headers: curses' macros must not rewrite names in them.
#include <curses.h>

namespace kavolt {
namespace {

using Kind = KeyReading::Kind;

constexpr KeyReading deliver(Key key) { return KeyReading{Kind::Deliver, key}; }

constexpr KeySequence Sequences[] = {
    // Cursor keys, normal and application mode.
    {"\x1b[A", keys::Up},
    {"\x1b[B", keys::Down},
    {"\x1b[C", keys::Right},
    {"\x1b[D", keys::Left},
    {"\x1bOA", keys::Up},
    {"\x1bOB", keys::Down},
    {"\x1bOC", keys::Right},
    {"\x1bOD", keys::Left},
    // Home and End come in four dialects: xterm (two modes), VT220 and rxvt.
    {"\x1b[H", keys::Home},
    {"\x1b[F", keys::End},
    {"\x1bOH", keys::Home},
    {"\x1bOF", keys::End},
    {"\x1b[1~", keys::Home},
    {"\x1b[4~", keys::End},
    {"\x1b[7~", keys::Home},
    {"\x1b[8~", keys::End},
    {"\x1b[2~", keys::Insert},
    {"\x1b[3~", keys::Delete},
    {"\x1b[5~", keys::PageUp},
    {"\x1b[6~", keys::PageDown},
    // Ctrl+End: xterm and tmux, old xterm, rxvt. The Linux console sends
    // plain End for it, so there it cannot be told apart.
    {"\x1b[1;5F", keys::CtrlEnd},
    {"\x1bO5F", keys::CtrlEnd},
    {"\x1b[8^", keys::CtrlEnd},
    {"\x1b[1;5H", keys::CtrlHome},
    {"\x1b[7^", keys::CtrlHome},
    {"\x1b[1;5D", keys::CtrlLeft},
    {"\x1b[1;5C", keys::CtrlRight},
    // F1 to F4: xterm (SS3) and VT220/rxvt; F1 to F5 of the Linux console.
    {"\x1bOP", keys::function(1)},
    {"\x1bOQ", keys::function(2)},
    {"\x1bOR", keys::function(3)},
    {"\x1bOS", keys::function(4)},
    {"\x1b[11~", keys::function(1)},
    {"\x1b[12~", keys::function(2)},
    {"\x1b[13~", keys::function(3)},
    {"\x1b[14~", keys::function(4)},
    {"\x1b[[A", keys::function(1)},
    {"\x1b[[B", keys::function(2)},
    {"\x1b[[C", keys::function(3)},
    {"\x1b[[D", keys::function(4)},
    {"\x1b[[E", keys::function(5)},
    {"\x1b[15~", keys::function(5)},
    {"\x1b[17~", keys::function(6)},
    {"\x1b[18~", keys::function(7)},
    {"\x1b[19~", keys::function(8)},
    {"\x1b[20~", keys::function(9)},
    {"\x1b[21~", keys::function(10)},
    {"\x1b[23~", keys::F11},
    {"\x1b[24~", keys::F12},
};

constexpr ExtendedKeyName ExtendedNames[] = {
    {"kEND5", keys::CtrlEnd},   {"kHOM5", keys::CtrlHome},   {"kLFT5", keys::CtrlLeft},
    {"kRIT5", keys::CtrlRight}, {"kPRV5", keys::CtrlPageUp}, {"kNXT5", keys::CtrlPageDown},
};

}  // namespace

std::span<const KeySequence> extraKeySequences() { return Sequences; }
std::span<const ExtendedKeyName> extendedKeyNames() { return ExtendedNames; }

KeyReading FunctionKeyTable::read(int code) const {
  if (const auto found = bound_.find(code); found != bound_.end()) return deliver(found->second);
  if (code >= KEY_F(1) && code <= KEY_F(10)) return deliver(keys::function(code - KEY_F(0)));
  if (code == KEY_F(11)) return deliver(keys::F11);
  if (code == KEY_F(12)) return deliver(keys::F12);
  // xterm numbers Shift+F1 to F10 as F13 to F22 and Ctrl+F1 to F10 as F25
  // to F34.
  if (code >= KEY_F(13) && code <= KEY_F(22)) return deliver(keys::shiftFunction(code - KEY_F(12)));
  if (code >= KEY_F(25) && code <= KEY_F(34)) return deliver(keys::ctrlFunction(code - KEY_F(24)));
  switch (code) {
    case KEY_UP: return deliver(keys::Up);
    case KEY_DOWN: return deliver(keys::Down);
    case KEY_LEFT: return deliver(keys::Left);
    case KEY_RIGHT: return deliver(keys::Right);
    case KEY_HOME: case KEY_A1: return deliver(keys::Home);
    case KEY_END: case KEY_C1: case KEY_SELECT: return deliver(keys::End);  // the VT220 Select key sits where End is
    case KEY_PPAGE: case KEY_A3: return deliver(keys::PageUp);
    case KEY_NPAGE: case KEY_C3: return deliver(keys::PageDown);
    case KEY_B2: return deliver(keys::Centre);
    case KEY_IC: return deliver(keys::Insert);
    case KEY_DC: return deliver(keys::Delete);
    case KEY_BACKSPACE: return deliver(keys::Backspace);
    case KEY_ENTER: return deliver(keys::Enter);
    case KEY_BTAB: return deliver(keys::ShiftTab);
    default: return KeyReading{Kind::Ignore, {}};
  }
}

}  // namespace kavolt
