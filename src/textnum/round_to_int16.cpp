// SPDX-License-Identifier: GPL-3.0-or-later
#include "textnum/round_to_int16.hpp"

#include <cmath>
#include <limits>

#include "fatal/fatal_error.hpp"

namespace kavolt {

// 1. floor(value), and the fraction value - floor(value), which is exact
//    for every binary64 value; no dependence on the rounding mode.
// 2. Above one half round up; at exactly one half up only to an even result.
// 3. Check the range on the rounded value.
std::int16_t roundToInt16(double value) {
  if (std::isnan(value)) fatalError(ErrorCode::Overflow);
  double rounded = std::floor(value);
  const double fraction = value - rounded;
  if (fraction > 0.5 || (fraction == 0.5 && std::fmod(rounded, 2.0) != 0.0)) rounded += 1.0;
  if (rounded < std::numeric_limits<std::int16_t>::min() || rounded > std::numeric_limits<std::int16_t>::max())
    fatalError(ErrorCode::Overflow);
  return static_cast<std::int16_t>(rounded);
}

}  // namespace kavolt
