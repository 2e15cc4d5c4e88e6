// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the web terminal's two halves agree on: the program's half
// (web_terminal.cpp) and the script's (web_terminal.js), which gets every
// value from the module and writes none of them again.

#include <cstdint>

#include "console/screen.hpp"

namespace kavolt {

// The cells that one present hands over, row by row.
inline constexpr int WebCellCount = ScreenColumns * ScreenRows;

// A cell's colours in the PC's attribute byte: foreground in the low
// nibble, background in bits 4 to 6, blink in bit 7.
inline constexpr std::uint8_t WebForegroundMask = 0x0F;
inline constexpr int WebBackgroundShift = 4;
inline constexpr std::uint8_t WebBackgroundMask = 0x07;
inline constexpr std::uint8_t WebBlinkBit = 0x80;
// A blank cell's: light grey on black, as the PC starts.
inline constexpr std::uint8_t WebBlankAttribute = pc::LightGrey | (pc::Black << WebBackgroundShift);

// The modifier flags of a key event, as the page's key handler packs them.
inline constexpr int WebCtrlBit = 1;
inline constexpr int WebAltBit = 2;
inline constexpr int WebShiftBit = 4;
inline constexpr int WebMetaBit = 8;

// What the key table says of a key event besides a key: the page leaves it
// to the browser, or refuses it with the bell. No key in the queue reads as
// WebNoKey too.
inline constexpr int WebKeyIgnored = -1;
inline constexpr int WebKeyRefused = -2;
inline constexpr int WebNoKey = -1;

// The two buffers for KeyboardEvent.key and .code, each ended by a zero byte.
inline constexpr int WebKeyTextSize = 64;

}  // namespace kavolt
