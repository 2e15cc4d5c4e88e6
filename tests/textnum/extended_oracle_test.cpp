// SPDX-License-Identifier: GPL-3.0-or-later
// The extended value type against GNU MPFR at 64-bit precision with the
// x87 extended exponent range and emulated subnormals. Every operation of
// the type is drawn over the regimes where rounding code goes wrong: ties,
// long carries, cancellation, near overflow and through the subnormals.

#include <gtest/gtest.h>

#include <bit>
#include <functional>
#include <vector>

#include "fatal/fatal_error.hpp"
#include "mpfr_oracle.hpp"
#include "random_cases.hpp"

namespace kavolt::testing {
namespace {

using MpfrOperation = int (*)(mpfr_ptr, mpfr_srcptr, mpfr_srcptr, mpfr_rnd_t);
using ExtendedOperation = Extended (*)(const Extended&, const Extended&);

constexpr int MaxLead = ExtendedFormat.maxExponent;
constexpr int MinLead = ExtendedFormat.minLowBitExponent();  // the smallest subnormal's one bit

// One pair of operands; `regime` picks where they lie. The regimes are
// chosen per operation so that each one reaches overflow and underflow.
struct OperandRegimes {
  std::function<Extended(RandomCases&)> first;
  std::function<Extended(RandomCases&, const Extended&)> second;
};

// Stops a differential loop after a handful of reports.
constexpr int ReportLimit = 8;

// Runs `count` random cases of a binary operation against MPFR.
void compareBinaryOperation(const char* name, ExtendedOperation operation, MpfrOperation reference,
                            const std::vector<OperandRegimes>& regimes, int count, std::uint64_t stream) {
  SCOPED_TRACE(seedNote());
  RandomCases random(stream);
  MpfrFormatScope scope(ExtendedFormat);
  MpfrValue x(64), y(64), expected(64);
  int failures = 0;
  for (int i = 0; i < count && failures < ReportLimit; ++i) {
    const OperandRegimes& regime = regimes[static_cast<std::size_t>(random.between(0, static_cast<std::int64_t>(regimes.size()) - 1))];
    const Extended a = regime.first(random);
    const Extended b = regime.second(random, a);
    const bool dividesByZero = reference == mpfr_div && b.isZero();

    setFromExtended(x.get(), a);
    setFromExtended(y.get(), b);
    const int ternary = reference(expected.get(), x.get(), y.get(), MPFR_RNDN);
    mpfr_subnormalize(expected.get(), ternary, MPFR_RNDN);
    const bool overflows = mpfr_inf_p(expected.get()) != 0;

    try {
      const Extended actual = operation(a, b);
      if (dividesByZero || overflows || !sameValue(expected.get(), actual)) {
        ++failures;
        ADD_FAILURE() << name << "(" << describe(a) << ", " << describe(b) << ") gave " << describe(actual)
                      << ", MPFR " << (dividesByZero ? "division by zero" : expected.text());
      }
    } catch (const FatalError& error) {
      const ErrorCode wanted = dividesByZero ? ErrorCode::DivisionByZero : ErrorCode::Overflow;
      if ((!dividesByZero && !overflows) || error.code() != wanted) {
        ++failures;
        ADD_FAILURE() << name << "(" << describe(a) << ", " << describe(b) << ") failed with code "
                      << static_cast<int>(error.code()) << ", MPFR " << expected.text();
      }
    }
  }
}

Extended ordinary(RandomCases& r) { return r.extendedNear(-80, 80); }
Extended anywhere(RandomCases& r) { return r.extendedNear(MinLead - 2, MaxLead); }
Extended nearTop(RandomCases& r) { return r.extendedNear(MaxLead - 70, MaxLead); }
Extended nearBottom(RandomCases& r) { return r.extendedNear(MinLead - 2, MinLead + 140); }
Extended halfTop(RandomCases& r) { return r.extendedNear(MaxLead / 2 - 40, MaxLead / 2 + 40); }
Extended halfBottom(RandomCases& r) { return r.extendedNear(MinLead / 2 - 40, MinLead / 2 + 40); }

// Sums: operands close in size cancel and carry; far apart ones only leave
// sticky bits; at both ends of the range the sum overflows or is subnormal.
const std::vector<OperandRegimes> SumRegimes = {
    {ordinary, [](RandomCases& r, const Extended& a) { return r.extendedCloseTo(a, 3); }},
    {ordinary, [](RandomCases& r, const Extended& a) { return r.extendedCloseTo(a, 70); }},
    {ordinary, [](RandomCases& r, const Extended& a) { return r.extendedCloseTo(a, 200); }},
    // Just past the guard bits: only a few bits of the smaller operand fall
    // out, so the lost part decides a tie.
    {ordinary, [](RandomCases& r, const Extended& a) {
       const int lead = a.isZero() ? 0 : a.exponent() + 63;
       return r.extendedNear(lead - 67, lead - 62);
     }},
    {ordinary, [](RandomCases&, const Extended& a) { return -a; }},
    {anywhere, [](RandomCases& r, const Extended&) { return anywhere(r); }},
    {nearTop, [](RandomCases& r, const Extended& a) { return r.extendedCloseTo(a, 2); }},
    {nearBottom, [](RandomCases& r, const Extended& a) { return r.extendedCloseTo(a, 66); }},
};

// Products and quotients: operands of half the largest (or smallest)
// exponent meet at the ends of the range.
const std::vector<OperandRegimes> ProductRegimes = {
    {ordinary, [](RandomCases& r, const Extended&) { return ordinary(r); }},
    {anywhere, [](RandomCases& r, const Extended&) { return anywhere(r); }},
    {halfTop, [](RandomCases& r, const Extended&) { return halfTop(r); }},
    {halfBottom, [](RandomCases& r, const Extended&) { return halfBottom(r); }},
    {nearBottom, [](RandomCases& r, const Extended&) { return r.extendedNear(-70, 70); }},
    {nearTop, [](RandomCases& r, const Extended&) { return r.extendedNear(-70, 70); }},
};

const std::vector<OperandRegimes> QuotientRegimes = {
    {ordinary, [](RandomCases& r, const Extended&) { return ordinary(r); }},
    {ordinary, [](RandomCases& r, const Extended& a) { return r.extendedCloseTo(a, 1); }},
    {anywhere, [](RandomCases& r, const Extended&) { return anywhere(r); }},
    {halfTop, [](RandomCases& r, const Extended&) { return halfBottom(r); }},
    {halfBottom, [](RandomCases& r, const Extended&) { return halfTop(r); }},
    {nearBottom, [](RandomCases& r, const Extended&) { return r.extendedNear(-70, 70); }},
    {nearTop, [](RandomCases& r, const Extended&) { return r.extendedNear(-70, 70); }},
};

Extended add(const Extended& a, const Extended& b) { return a + b; }
Extended subtract(const Extended& a, const Extended& b) { return a - b; }
Extended multiply(const Extended& a, const Extended& b) { return a * b; }
Extended divide(const Extended& a, const Extended& b) { return a / b; }

TEST(ExtendedOracle, AdditionRoundsLikeMpfr) { compareBinaryOperation("add", add, mpfr_add, SumRegimes, 400000, 1); }

TEST(ExtendedOracle, SubtractionRoundsLikeMpfr) {
  compareBinaryOperation("sub", subtract, mpfr_sub, SumRegimes, 300000, 2);
}

TEST(ExtendedOracle, MultiplicationRoundsLikeMpfr) {
  compareBinaryOperation("mul", multiply, mpfr_mul, ProductRegimes, 300000, 3);
}

TEST(ExtendedOracle, DivisionRoundsLikeMpfr) {
  compareBinaryOperation("div", divide, mpfr_div, QuotientRegimes, 300000, 4);
}

// Comparisons decide the upper-bit threshold and the overflow limit of the
// text reading: they must agree with MPFR's, +0 and -0 being equal.
TEST(ExtendedOracle, ComparisonsAgreeWithMpfr) {
  SCOPED_TRACE(seedNote());
  RandomCases random(5);
  MpfrFormatScope scope(ExtendedFormat);
  MpfrValue x(64), y(64);
  int failures = 0;
  for (int i = 0; i < 60000 && failures < ReportLimit; ++i) {
    const Extended a = random.coin() ? ordinary(random) : anywhere(random);
    Extended b = random.extendedCloseTo(a, static_cast<int>(random.between(0, 3)));
    if (random.between(0, 7) == 0) b = random.coin() ? a : -a;
    setFromExtended(x.get(), a);
    setFromExtended(y.get(), b);
    const int order = mpfr_cmp(x.get(), y.get());
    const bool agrees = ((a < b) == (order < 0)) && ((a > b) == (order > 0)) && ((a == b) == (order == 0)) &&
                        ((a <= b) == (order <= 0)) && ((a >= b) == (order >= 0)) && ((a != b) == (order != 0));
    if (!agrees) {
      ++failures;
      ADD_FAILURE() << describe(a) << " vs " << describe(b) << ": MPFR order " << order;
    }
  }
}

// Widening is exact: every binary64 and binary32 value, subnormals too.
TEST(ExtendedOracle, WideningIsExact) {
  SCOPED_TRACE(seedNote());
  RandomCases random(6);
  MpfrFormatScope scope(ExtendedFormat);
  MpfrValue expected(64);
  int failures = 0;
  for (int i = 0; i < 100000 && failures < ReportLimit; ++i) {
    const double d = random.anyDouble();
    mpfr_set_d(expected.get(), d, MPFR_RNDN);
    if (!sameValue(expected.get(), Extended::fromDouble(d))) {
      ++failures;
      ADD_FAILURE() << "fromDouble(" << describe(d) << ") gave " << describe(Extended::fromDouble(d));
    }
    const float f = random.anyFloat();
    mpfr_set_flt(expected.get(), f, MPFR_RNDN);
    if (!sameValue(expected.get(), Extended::fromFloat(f))) {
      ++failures;
      ADD_FAILURE() << "fromFloat(" << describe(f) << ") gave " << describe(Extended::fromFloat(f));
    }
    const auto n = static_cast<std::int64_t>(random.bits() >> random.between(0, 63)) * (random.coin() ? 1 : -1);
    mpfr_set_sj(expected.get(), n, MPFR_RNDN);
    if (!sameValue(expected.get(), Extended::fromInteger(n))) {
      ++failures;
      ADD_FAILURE() << "fromInteger(" << n << ") gave " << describe(Extended::fromInteger(n));
    }
  }
}

bool sameBits(double a, double b) { return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b); }
bool sameBits(float a, float b) { return std::bit_cast<std::uint32_t>(a) == std::bit_cast<std::uint32_t>(b); }

// Storing into binary64 or binary32: one rounding, ties to even, subnormal
// results, and "Overflow" exactly where the rounded value passes the
// largest finite value.
template <typename Narrow>
void compareNarrowing(BinaryFormat format, Narrow (Extended::*narrow)() const, int count, std::uint64_t stream) {
  SCOPED_TRACE(seedNote());
  RandomCases random(stream);
  const int top = format.maxExponent;
  const int bottom = format.minExponent - (format.precision - 1);
  MpfrFormatScope scope(format);
  MpfrValue expected(format.precision);
  int failures = 0;
  for (int i = 0; i < count && failures < ReportLimit; ++i) {
    Extended value;
    switch (random.between(0, 3)) {
      case 0: value = random.extendedNear(bottom - 3, top + 1); break;
      case 1: value = random.extendedNear(top - 2, top + 1); break;
      case 2: value = random.extendedNear(bottom - 3, format.minExponent + 2); break;
      default: value = random.extendedNear(-40, 40); break;
    }
    const bool fits = roundExactInto(expected.get(), value.isNegative(), value.significand(), value.exponent());
    try {
      const Narrow actual = (value.*narrow)();
      Narrow reference;
      if constexpr (sizeof(Narrow) == sizeof(double)) {
        reference = mpfr_get_d(expected.get(), MPFR_RNDN);
      } else {
        reference = mpfr_get_flt(expected.get(), MPFR_RNDN);
      }
      if (!fits || !sameBits(actual, reference)) {
        ++failures;
        ADD_FAILURE() << "narrowing " << describe(value) << " gave " << describe(actual) << ", MPFR "
                      << (fits ? describe(reference) : std::string("overflow"));
      }
    } catch (const FatalError& error) {
      if (fits || error.code() != ErrorCode::Overflow) {
        ++failures;
        ADD_FAILURE() << "narrowing " << describe(value) << " failed with code " << static_cast<int>(error.code());
      }
    }
  }
}

TEST(ExtendedOracle, RoundingToDoubleMatchesMpfr) {
  compareNarrowing<double>(Binary64Format, &Extended::roundToDouble, 300000, 7);
}

TEST(ExtendedOracle, RoundingToFloatMatchesMpfr) {
  compareNarrowing<float>(Binary32Format, &Extended::roundToFloat, 300000, 8);
}

}  // namespace
}  // namespace kavolt::testing
