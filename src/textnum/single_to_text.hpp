#pragma once
// binary32 to its number text: a sign position, then at most 7 significant
// digits rounded half up on the exact value, in fixed or exponent form.

#include "textnum/text.hpp"

namespace kavolt {

Text singleToText(float value);

}  // namespace kavolt
