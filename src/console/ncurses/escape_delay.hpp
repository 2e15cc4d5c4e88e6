// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// How long ncurses waits after an Esc for the rest of a key's escape
// sequence before it takes the Esc for a key of its own.

namespace kavolt {

// Sequences arrive in one piece from any terminal close by, and a lone Esc
// (which erases the line being typed) must reach the line editor at once.
inline constexpr int DefaultEscapeDelayMs = 25;

// The delay in milliseconds for a setting of the ESCDELAY environment
// variable, the curses convention for slow links, where an arrow key's bytes
// arrive apart: a whole number of milliseconds. Unset (null), empty or not
// such a number, the delay stays DefaultEscapeDelayMs.
int escapeDelayMs(const char* setting);

}  // namespace kavolt
