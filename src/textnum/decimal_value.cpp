// SPDX-License-Identifier: GPL-3.0-or-later
#include "textnum/decimal_value.hpp"

#include <algorithm>
#include <limits>

#include "fatal/fatal_error.hpp"
#include "textnum/decimal_powers.hpp"
#include "textnum/extended.hpp"

namespace kavolt {

// 1. A zero mantissa is +0, whatever the sign and the scale.
// 2. Limit the scale to -346 ... 314.
// 3. Split |e| = g0 + 8·g1 + 64·g2 (g0, g1 in 0..7) and multiply the exact
//    M by 10^g0, 10^(8·g1), 10^(64·g2) (reciprocals for e < 0), in that
//    order, skipping zero groups; each product rounds to 64 bits. The order
//    and the roundings are part of the result: other texts than ordinary
//    frequencies can differ by one ulp from the nearest binary64 value.
// 4. At or above the largest binary64 value: "Overflow". Otherwise round
//    once to binary64 (subnormal or zero below its range) and sign it.
double decimalToDouble(bool negative, std::uint64_t mantissa, int scale) {
  if (mantissa == 0) return 0.0;

  const int limited = std::clamp(scale, MinDecimalScale, MaxDecimalScale);
  const Extended value = scaleByTablePowers(Extended::fromInteger(static_cast<std::int64_t>(mantissa)), limited);

  if (value >= Extended::fromDouble(std::numeric_limits<double>::max())) fatalError(ErrorCode::Overflow);
  const double rounded = value.roundToDouble();
  return negative ? -rounded : rounded;
}

}  // namespace kavolt
