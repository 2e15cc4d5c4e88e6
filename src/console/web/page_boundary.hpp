// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the page's script and the program agree on, in one place: the
// script gets every value from the module (kavolt_page_boundary), none of
// them is written again in JavaScript.

#include "console/screen.hpp"

namespace kavolt {

// The cells that one present hands over, row by row.
inline constexpr int PageCellCount = ScreenColumns * ScreenRows;

// The modifier flags of a key event, as the page's key handler packs them.
inline constexpr int PageCtrlBit = 1;
inline constexpr int PageAltBit = 2;
inline constexpr int PageShiftBit = 4;
inline constexpr int PageMetaBit = 8;

// What the key table says of a key event besides a key: the page leaves it
// to the browser, or refuses it with the bell. No key in the queue reads as
// PageNoKey too.
inline constexpr int PageKeyIgnored = -1;
inline constexpr int PageKeyRefused = -2;
inline constexpr int PageNoKey = -1;

// The two buffers for KeyboardEvent.key and .code, each ended by a zero byte.
inline constexpr int PageKeyTextSize = 64;

// The places of one program instance's in-memory file system: where a run
// writes its image (as on a PC into the current directory), where a file
// handed to the page is put, the plan made of a CHIRP list, and where an
// image written in another form goes.
inline constexpr const char* PageImageFolder = "/image";
inline constexpr const char* PageInputFolder = "/input";
inline constexpr const char* PagePlanFolder = "/plan";
inline constexpr const char* PagePlanPath = "/plan/plan.txt";
inline constexpr const char* PageOutputFolder = "/output";

}  // namespace kavolt
