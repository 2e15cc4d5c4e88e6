// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A binary64 value as a message tells it: a number as a person writes one
// ("1000", "145.0125", "0.05109"), never an exponent form that a C library
// chose ("1e+03"), and never a locale's decimal comma.

#include <string>

namespace kavolt {

// The fewest significant digits that textToNumber reads back as `value`
// exactly, rounded from the value's exact decimal expansion, with a decimal
// point ("-0.5", "1000", "0.000001"); in the exponent form of the program's
// number texts ("1E-300") only where the plain one is longer than
// textToNumber looks. `value` must be finite.
std::string numberText(double value);

}  // namespace kavolt
