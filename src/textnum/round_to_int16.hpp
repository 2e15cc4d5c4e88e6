// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A number to a 16-bit signed integer: nearest, ties to even (".5" gives 0,
// "1.5" and "2.5" give 2), then the range check.

#include <cstdint>

namespace kavolt {

// "Overflow" when the rounded value lies outside -32768 ... 32767 (32767.5
// rounds to 32768 and fails; -32768.5 rounds to -32768 and passes), and for
// a NaN.
std::int16_t roundToInt16(double value);

}  // namespace kavolt
