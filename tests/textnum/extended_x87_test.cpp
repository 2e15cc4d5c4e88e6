// SPDX-License-Identifier: GPL-3.0-or-later
// On x86, 64- and 32-bit, the hardware's own 80-bit format is a second
// oracle for the software model (tests only: the product code never uses
// long double).

#include <gtest/gtest.h>

#if defined(__x86_64__) || defined(__i386__)

#include <cmath>
#include <cstring>

#include "fatal/fatal_error.hpp"
#include "mpfr_oracle.hpp"
#include "random_cases.hpp"

namespace kavolt::testing {
namespace {

long double toHardware(const Extended& value) {
  const long double magnitude = std::ldexp(static_cast<long double>(value.significand()), value.exponent());
  return value.isNegative() ? -magnitude : magnitude;
}

bool sameHardwareValue(long double expected, const Extended& actual) {
  const long double converted = toHardware(actual);
  return converted == expected && std::signbit(converted) == std::signbit(expected);
}

// Operands within the binary64 range keep the hardware away from the ends
// of its exponent range, where its flags and traps differ by platform.
TEST(ExtendedX87, ArithmeticMatchesTheHardwareFormat) {
  static_assert(sizeof(long double) >= 10 && __LDBL_MANT_DIG__ == 64);
  SCOPED_TRACE(seedNote());
  RandomCases random(20);
  int failures = 0;
  for (int i = 0; i < 100000 && failures < 8; ++i) {
    const Extended a = random.extendedNear(-1000, 1000);
    const Extended b = random.coin() ? random.extendedCloseTo(a, 70) : random.extendedNear(-1000, 1000);
    const long double x = toHardware(a);
    const long double y = toHardware(b);
    const struct {
      const char* name;
      Extended actual;
      long double expected;
    } results[] = {{"+", a + b, x + y}, {"-", a - b, x - y}, {"*", a * b, x * y}, {"/", a / b, x / y}};
    for (const auto& result : results) {
      if (!sameHardwareValue(result.expected, result.actual)) {
        ++failures;
        ADD_FAILURE() << describe(a) << " " << result.name << " " << describe(b) << " gave " << describe(result.actual);
      }
    }
    const Extended narrowed = random.extendedNear(-1080, 1022);
    const long double hardware = toHardware(narrowed);
    if (narrowed.roundToDouble() != static_cast<double>(hardware) ||
        (std::fabs(hardware) < 3e38L && narrowed.roundToFloat() != static_cast<float>(hardware))) {
      ++failures;
      ADD_FAILURE() << "narrowing " << describe(narrowed);
    }
  }
}

}  // namespace
}  // namespace kavolt::testing

#endif
