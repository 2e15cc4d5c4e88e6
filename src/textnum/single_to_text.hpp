// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// binary32 to its number text: a sign position, then at most 7 significant
// digits rounded half up on the exact value, in fixed or exponent form
// (" 124570", " 124990.4", " .5", "-1.525879E-04"). At most 13 characters.

#include "textnum/text.hpp"

namespace kavolt {

// "Overflow" for an infinity or a NaN: no store in the arithmetic
// environment produces one, so one can only come from an overflowed value.
Text singleToText(float value);

}  // namespace kavolt
