// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the terminal's type (TERM) offers, as terminfo describes it.

#include <string>
#include <string_view>

namespace kavolt {

// Whether a terminal of the type in TERM can be driven on `fd`: terminfo
// must know the type, and the type must have cursor addressing. (A type
// without it, such as dumb, newterm would take, and every screen would come
// out garbled.)
bool canDriveTerminalType(int fd);

// A string capability of the terminal that ncurses has set up, such as
// "smcup"; empty when the type has none.
std::string terminfoString(const char* name);

// A capability as bytes to write to the terminal as they are: without its
// padding, the "$<5>" or "$<2*/>" that tputs turns into a pause (vt100's
// sgr0 ends in "$<2>"). Written out, the padding would show as text. A
// "$<" that is no padding stays.
std::string withoutPadding(std::string_view capability);

}  // namespace kavolt
