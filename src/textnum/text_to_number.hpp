// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Number text to binary64: the reading of typed frequencies and of the
// digit pairs cut from number texts. Decimal ("145.0125", " 1 4 5.5",
// "1E3"), hexadecimal ("&H91") and octal ("&O17", "&17") forms, with type
// marks; whatever does not fit ends the number ("abc" reads as 0).

#include "textnum/text.hpp"

namespace kavolt {

// "Overflow" for a magnitude at or above the largest binary64 value,
// "Type mismatch" for a "%" or "&" type mark that does not fit the number.
double textToNumber(const Text& text);

}  // namespace kavolt
